/*
 * Runs the life of a timed event: start or extend, restore, countdown and end. The saved times
 * live in the model, the running flag in the controller, and the view's timer calls back into End.
 */
#include "game/events/LiveOps/PowerUpEvent.h"

#include <utility>

#include "game/core/Features/AnalyticsFeatures.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/events/LiveOps/PowerUpView.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {

constexpr const char* kCategory = "LiveOps";

void Run(const PowerUpEvent::Action& action) {
  // Calling an empty std::function would throw, so unset hooks are skipped here.
  if (action) action();
}

int WholeSeconds(engine::TimeSpan span) {
  return static_cast<int>(span.ticks / engine::TimeSpan::TicksPerSecond);
}

}  // namespace

PowerUpEvent::PowerUpEvent(Options options, PowerUpModel model, PowerUpView& view, bool& isRunning,
                           Hooks hooks)
    : options_(std::move(options)),
      model_(model),
      view_(&view),
      isRunning_(&isRunning),
      hooks_(std::move(hooks)) {}

bool PowerUpEvent::IsRunningNow() {
  return options_.runningByFlag ? *isRunning_ : model_.IsActive();
}

void PowerUpEvent::StartOrExtend(int durationMinutes) {
  // Taken before anything changes, because the report below still needs to know which case it was.
  const bool running = IsRunningNow();
  if (running) {
    model_.SetFinishTime(model_.FinishTime().AddMinutes(durationMinutes));
  } else {
    model_.SetFinishTime(model_.Now().AddMinutes(durationMinutes));
    *isRunning_ = true;
    // Runs before the report, so totals that the hook resets are already zero in the "/Start"
    // fields.
    Run(hooks_.onStart);
  }
  if (!running || options_.reportsExtension)
    Report(running ? "/Update" : "/Start", WholeSeconds(model_.RemainTime()));
  Run(hooks_.onRefresh);
  view_->SetIconActive(true);
  StartCountdown();
}

void PowerUpEvent::Restore() {
  // An event that ran out while the scene was closed takes the other branch: onReset runs, not
  // onEnd, and no "/End" is sent.
  if (model_.IsActive()) {
    *isRunning_ = true;
    Run(hooks_.onRestore);
    view_->SetIconActive(true);
    StartCountdown();
  } else {
    *isRunning_ = false;
    view_->SetIconActive(false);
    Run(hooks_.onReset);
  }
}

void PowerUpEvent::End() {
  *isRunning_ = false;
  Run(hooks_.onEnd);
  // The run is over: a clock set back before the old finish time must not
  // bring it back.
  const engine::DateTime now = model_.Now();
  if (model_.FinishTime() > now) model_.SetFinishTime(now);
  Report("/End", 0);
  view_->StopTimer();
  view_->SetIconActive(false);
  if (view_->IsShown()) view_->ClosePanel();
}

void PowerUpEvent::StartCountdown() {
  // Both callbacks hold `this`, so this object must outlive the view's running timer.
  view_->SetTimer(
      model_.RemainTime(), [this] { End(); }, [this] { model_.MarkSeen(); });
}

void PowerUpEvent::Report(const std::string& step, int durationSeconds) {
  const std::string name = options_.name + step;
  // The snapshot needs the hub and its script; the design event below is sent without them too.
  if (GameManager* hub = GameManager::instance(); hub && hub->vevivedivScript)
    hub->vevivedivScript->SendPlayerSnapshot(name);
  DataManager* data = DataManager::Instance();
  VevivedivMap body = VevivedivMap::object();
  body["Duration"] = durationSeconds;
  body["City"] = data ? data->GetCityLevel() : 0;
  // Comes after the common fields, so a hook can see or replace them.
  if (hooks_.addFields) hooks_.addFields(body);
  Vevivediv::SendDesignEvent(kCategory, name, std::move(body));
}

}  // namespace game

/*
 * Keeps the board's heist icon in step with the saved game and runs the timed event that swaps it
 * for the mega icon. Values read from DataManager go through the Update methods into
 * nextHeistModel, whose change actions, bound by BindActions to one of the two icons, write the
 * widgets. Activate has to run first: it binds the actions, and until then those Update methods
 * return at once. CheckForMegaHeist compares the stored end time with the cached megaHeistActive
 * and rebuilds the icon when they disagree. At its end the countdown routine raises
 * countdownEnded_, and the frame update acts on it.
 */
#include "game/city/Heist/NextHeistController.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/city/Heist/NextHeistView.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Event/IHighRollerController.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/HeistDataSO.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {
namespace {

void SetActive(engine::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

void SetActive(engine::Component* widget, bool active) {
  if (widget) SetActive(&widget->gameObject(), active);
}

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void SendSnapshot(const std::string& where) {
  GameManager* hub = GameManager::instance();
  if (hub && hub->vevivedivScript) hub->vevivedivScript->SendPlayerSnapshot(where);
}

}  // namespace

int NextHeistController::CityLevel() const {
  DataManager* data = DataManager::Instance();
  return data ? data->GetCityLevel() : 0;
}

void NextHeistController::Start() {
  if (nextHeistView) {
    nextHeistView->megaActive = [this] { return IsMegaHeistActive(); };
    if (nextHeistView->normalIcon.button)
      nextHeistView->normalIcon.button->onClick.AddListener([this] { ClickOnNextHeistIcon(); });
    if (nextHeistView->megaIcon.button)
      nextHeistView->megaIcon.button->onClick.AddListener([this] { ClickOnMegaHeistIcon(); });
  }
  // With a saved tutorial value other than 1 both icons stay hidden, and since no actions are
  // bound the model's updates do nothing until something calls Activate.
  DataManager* data = DataManager::Instance();
  if (data && data->GetSeeHeistTutorial() == 1)
    Activate();
  else
    DeactivateAll();
}

void NextHeistController::OnDestroy() {
  megaHeistTimerCor.Stop();
}

// ---- the clock and the event -----------------------------------------------------------

engine::DateTime NextHeistController::EffectiveNow() {
  // Needs a live DataManager; there is no check here, so the caller makes sure of one. If the last
  // seen time is 12:00, a clock reading 11:00 yields 12:00 and stores nothing, while a reading of
  // 12:05 is stored and returned.
  DataManager& data = *DataManager::Instance();
  const engine::DateTime last = data.GetMegaHeistLastSeen();
  const engine::DateTime now = data.Clock().Now();
  if (now < last) return last;
  data.SetMegaHeistLastSeen(now);
  return now;
}

engine::TimeSpan NextHeistController::MegaHeistTimeRemaining(
    const engine::DateTime& megaHeistTime) {
  return megaHeistTime - EffectiveNow();
}

bool NextHeistController::IsMegaHeistActive() {
  DataManager* data = DataManager::Instance();
  if (data == nullptr || data->GetCityLevel() <= 0) return false;
  // Strictly later: at the exact end time the event is over, which agrees with CountdownRoutine
  // stopping at zero ticks.
  return data->GetMegaHeistTime() > EffectiveNow();
}

// Adds time to a running event or starts a new one from now. With 15 minutes added at 12:00, an
// end of 12:30 moves to 12:45, while an end of 11:50 gives 12:15 and counts one more activation.
void NextHeistController::IncreaseMegaHeistTime(int durationMinutes) {
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  const engine::DateTime now = EffectiveNow();
  const engine::DateTime end = data->GetMegaHeistTime();
  std::string name;
  engine::DateTime newEnd;
  if (end > now) {
    newEnd = end.AddMinutes(durationMinutes);
    name = "MegaHeist/Update";
  } else {
    newEnd = now.AddMinutes(durationMinutes);
    data->IncrementMegaHeistActivationCount();
    name = "MegaHeist/Start";
  }
  data->SetMegaHeistTime(newEnd);
  // Runs after the new end is stored, because it reads that end to switch the icon or restart the
  // countdown.
  CheckForMegaHeist();
  SendSnapshot(name);
  // Time left in the whole event, not just the part added: 45 minutes give 2700. The bounds keep
  // the cast to int32_t in range.
  const double seconds = std::max((newEnd - now).TotalSeconds(), 0.0);
  Vevivediv::SendDesignEvent(
      "LiveOps", name,
      {{"Duration", int32_t(std::min(seconds, 2147483647.0))}, {"City", data->GetCityLevel()}});
}

// The draw is made once and kept, so repeated questions about the same heist get the same answer
// until ResetGeneratedEnterMegaHeist allows a new one. With no event running the result is false
// and a kept draw is left as it is.
bool NextHeistController::ShouldUserEnterMegaHeist() {
  if (!IsMegaHeistActive()) return false;
  if (generatedEnterMegaHeist) return userEntersMegaHeist;
  userEntersMegaHeist = engine().random().Value() > 0.5f;
  generatedEnterMegaHeist = true;
  return userEntersMegaHeist;
}

void NextHeistController::ResetGeneratedEnterMegaHeist() {
  generatedEnterMegaHeist = false;
}

// Works from truncated parts: 3725 seconds give 62 minutes and 5 seconds, 120 seconds give the
// minutes alone, and 59.9 seconds give 59 seconds. A negative span counts as zero and reads as 0
// seconds.
std::string NextHeistController::CountdownText(engine::TimeSpan remaining) {
  if (remaining.ticks < 0) remaining = {};
  const int64_t minutes = int64_t(remaining.TotalMinutes());
  const int seconds = remaining.Seconds();
  if (minutes != 0 && seconds != 0)
    return std::to_string(minutes) + " دقیقه " + std::to_string(seconds) + " ثانیه";
  if (minutes != 0) return std::to_string(minutes) + " دقیقه";
  return std::to_string(seconds) + " ثانیه";
}

// ---- the icon --------------------------------------------------------------------------

void NextHeistController::BindActions(bool mega) {
  // Old actions go first, so a change of icon leaves no action writing to the one just hidden. The
  // new ones hold references into the view, which therefore has to outlive them.
  nextHeistModel.ClearActions();
  if (nextHeistView == nullptr) return;
  NextHeistView::Icon& icon = mega ? nextHeistView->megaIcon : nextHeistView->normalIcon;
  NextHeistView::SubPanel& panel = mega ? nextHeistView->megaPanel : nextHeistView->normalPanel;
  // Both the value and its highest flag trigger this, and the routine reads them after its wait,
  // so two changes in a row end in one consistent badge.
  nextHeistModel.OnMultiplierChange = [this, mega] {
    StartCoroutine(mega ? megaBadgeCor_ : normalBadgeCor_, BadgeChange(mega));
  };
  nextHeistModel.OnRewardChange = [this, &icon, &panel] {
    const uint64_t reward = nextHeistModel.rewardAmount();
    SetText(panel.reward, CurrencyManager::GetDigitWithSpecialChar(reward, ","));
    SetText(icon.reward, CurrencyManager::GetShortedVersionNumber(reward));
  };
  nextHeistModel.OnRivalInfoChange = [this, &icon, &panel, mega] {
    const NextHeistModel::RivalInfo& rival = nextHeistModel.rivalInfo();
    SetText(icon.name, rival.name);
    if (mega) SetText(panel.rivalLabel, "بانک " + rival.name);
    if (icon.picture) SetSpriteKey(icon.picture, rival.picture);
    if (panel.picture) SetSpriteKey(panel.picture, rival.picture);
  };
}

engine::Routine NextHeistController::BadgeChange(bool mega) {
  if (nextHeistView == nullptr) co_return;
  NextHeistView::Icon& icon = mega ? nextHeistView->megaIcon : nextHeistView->normalIcon;
  co_await engine::Wait(kBadgeCloseTime);
  SetText(icon.badgeText, std::to_string(nextHeistModel.multiplier()));
  GameManager* hub = GameManager::instance();
  // Two yes-or-no choices give four colours: the high-roller event picks the pair, and the highest
  // multiplier picks within it. Without a hub or its controller the ordinary pair is used.
  const bool highRoller = hub && hub->highRollerController && hub->highRollerController->isRunning;
  const bool max = nextHeistModel.isMaxMultiplier();
  if (icon.badgeBackground)
    icon.badgeBackground->color =
        highRoller ? (max ? nextHeistView->highRollerMaxMultiPlierBgSprite
                          : nextHeistView->highRollerNormalMultiPlierBgSprite)
                   : (max ? nextHeistView->multiplierMaxSprite : nextHeistView->multiplierSprite);
}

void NextHeistController::Activate() {
  megaHeistActive = IsMegaHeistActive();
  BindActions(megaHeistActive);
  modelsActionsAreSet = true;
  // Hides both icons, so a switch never leaves two visible. It has to come before StartCountdown,
  // because it also stops the countdown.
  DeactivateAll();
  if (nextHeistView) {
    if (megaHeistActive) {
      // An active event implies a data manager, as IsMegaHeistActive returns false without one.
      // The text is set here because the routine waits a second before its first update.
      DataManager& data = *DataManager::Instance();
      nextHeistView->ShowCountdown(CountdownText(MegaHeistTimeRemaining(data.GetMegaHeistTime())));
      SetActive(nextHeistView->megaIcon.button, true);
      StartCountdown();
    } else {
      SetActive(nextHeistView->normalIcon.button, true);
    }
  }
  DataManager* data = DataManager::Instance();
  if (data && data->GetSeeGameMultiplierTutorial()) ActivateMultiplier();
  // The model ignores values it already holds, so after a rebind these may write nothing to the
  // new icon; CheckForMegaHeist therefore runs the actions by force.
  UpdateRivalIndex();
  UpdateReward();
  UpdateMultiplier(-1);
}

void NextHeistController::DeactivateAll() {
  megaHeistTimerCor.Stop();
  if (nextHeistView == nullptr) return;
  SetActive(nextHeistView->normalIcon.button, false);
  SetActive(nextHeistView->megaIcon.button, false);
  SetActive(nextHeistView->normalIcon.badge, false);
  SetActive(nextHeistView->megaIcon.badge, false);
}

void NextHeistController::ActivateMultiplier() {
  if (nextHeistView == nullptr) return;
  SetActive(megaHeistActive ? nextHeistView->megaIcon.badge : nextHeistView->normalIcon.badge,
            true);
}

void NextHeistController::NextHeistIconActivation(bool state) {
  if (nextHeistView == nullptr || !nextHeistView->normalIcon.button ||
      !nextHeistView->megaIcon.button)
    return;
  nextHeistView->normalIcon.button->SetInteractable(state);
  nextHeistView->megaIcon.button->SetInteractable(state);
}

// Rebuilds the icon only on a change of state. An event that is merely extended keeps its icon and
// gets its countdown started again, and an inactive one that stays inactive needs nothing.
void NextHeistController::CheckForMegaHeist() {
  const bool active = IsMegaHeistActive();
  if (active != megaHeistActive) {
    megaHeistActive = active;
    Activate();
    nextHeistModel.ForceExecuteActions();
  } else if (active) {
    StartCountdown();
  }
}

// ---- the countdown ---------------------------------------------------------------------

void NextHeistController::StartCountdown() {
  StartCoroutine(megaHeistTimerCor, CountdownRoutine());
}

engine::Routine NextHeistController::CountdownRoutine() {
  for (;;) {
    co_await engine::WaitRealtime(1.0);
    DataManager* data = DataManager::Instance();
    if (data == nullptr) co_return;
    // From the end time at every tick: a suspension or a slow frame never drifts it.
    const engine::TimeSpan remaining = MegaHeistTimeRemaining(data->GetMegaHeistTime());
    if (remaining.ticks <= 0) break;
    if (nextHeistView) nextHeistView->ShowCountdown(CountdownText(remaining));
  }
  // The end's steps rebuild the icon, which stops this routine: the next
  // frame's update runs them.
  countdownEnded_ = true;
}

void NextHeistController::Update() {
  if (!countdownEnded_) return;
  countdownEnded_ = false;
  EndOfCountdown();
}

// Closes an open panel before the icon changes, because its sub-panel was picked when it opened
// and would go on showing the finished event.
void NextHeistController::EndOfCountdown() {
  if (nextHeistView && nextHeistView->IsShown()) nextHeistView->ClosePanel();
  SendSnapshot("MegaHeist/End");
  Vevivediv::SendDesignEvent("LiveOps", "MegaHeist/End", {{"Duration", 0}, {"City", CityLevel()}});
  CheckForMegaHeist();
}

// ---- the model's updates ---------------------------------------------------------------

void NextHeistController::UpdateRivalIndex() {
  if (!modelsActionsAreSet) return;
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  const DataManager::RaidRivalInfo rival = data->GetHeistRivalInfo();
  nextHeistModel.SetRivalInfo({rival.name, rival.picture});
}

void NextHeistController::UpdateReward() {
  if (!modelsActionsAreSet) return;
  DataManager* data = DataManager::Instance();
  if (data == nullptr || data->heistDataSO == nullptr) return;
  const int city = data->GetCityLevel();
  const auto& cities = data->heistDataSO->cityHeistData;
  if (city < 0 || city >= int(cities.size())) {
    engine::Log::Error("Next heist: no banks for city ", city);
    return;
  }
  const auto& banks = cities[std::size_t(city)].BankHeist;
  const int bank = data->GetHeistBankIndex();
  if (bank < 0 || bank >= int(banks.size())) {
    engine::Log::Error("Next heist: no bank ", bank, " in city ", city);
    return;
  }
  // A negative table amount counts as 0; cast directly to unsigned it would become a huge reward.
  // A base of 500 with an extra of 200 gives 700.
  const uint64_t base = uint64_t(std::max(banks[std::size_t(bank)].BaseHeistAmount, 0));
  nextHeistModel.SetRewardAmount(base + data->GetExtraHeistReward());
}

void NextHeistController::UpdateMultiplier(int32_t multi) {
  if (!modelsActionsAreSet) return;
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  // -1 asks for the saved multiplier, while another value is shown as given; the highest flag
  // comes from the saved game in both cases.
  nextHeistModel.SetMultiplier(multi == -1 ? data->GetGameMultiplier() : multi);
  nextHeistModel.SetIsMaxMultiplier(data->GetIsMaxMultiplier());
}

// ---- the icons' buttons ----------------------------------------------------------------

void NextHeistController::OpenPanelFromIcon(const char* eventName) {
  GameManager* hub = GameManager::instance();
  if (hub == nullptr || !hub->canRollAgain || nextHeistView == nullptr) return;
  nextHeistView->OpenPanel();
  outsideevents::Design(eventName);
}

void NextHeistController::ClickOnNextHeistIcon() {
  OpenPanelFromIcon("Home Btns:Next Heist");
}

void NextHeistController::ClickOnMegaHeistIcon() {
  OpenPanelFromIcon("Home Btns:Mega Heist");
}

}  // namespace game

/*
 * Grants, restores and ends the discount, and plays particles over upgraded buildings. The timed
 * event drives isSessionDiscountValid through its hooks, and the cost and badge queries read that
 * flag, not the timer. That is how a visit keeps its discount past the finish time, until
 * OnLeaveBuildScene finds the event over. Each entry point that needs the event goes through Ready
 * first, so no order of calls is required between them.
 */
#include "game/events/BuilderBash/BuilderBashController.h"

#include <algorithm>

#include "engine/anim/ParticleEffect.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WeakRef.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/events/BuilderBash/BuilderBashModel.h"
#include "game/events/BuilderBash/BuilderBashView.h"

namespace game {

// Builds the event on first use. One failed attempt is final for this component, so the error is
// logged once and later calls just return false.
bool BuilderBashController::Ready() {
  if (event_) return true;
  if (triedToCreate_) return false;
  triedToCreate_ = true;
  DataManager* data = DataManager::Instance();
  if (data == nullptr || _view == nullptr) {
    engine::Log::Error("Builder bash has no view; it stays off in this scene");
    return false;
  }
  PowerUpEvent::Hooks hooks;
  // The hooks capture this, which holds because the controller owns the event that keeps them.
  hooks.onStart = [this] { isSessionDiscountValid = true; };
  // A restored run must set the flag too, since it is not saved here and starts out false.
  hooks.onRestore = [this] { isSessionDiscountValid = true; };
  hooks.onReset = [this] { isSessionDiscountValid = false; };
  // The end keeps the discount of the visit under way.
  PowerUpEvent::Options options{"BuilderBash"};
  options.reportsExtension = false;
  event_ =
      std::make_unique<PowerUpEvent>(options, PowerUpModel(*data, PowerUpModel::BuilderBashKeys()),
                                     *_view, isRunning, std::move(hooks));
  return true;
}

void BuilderBashController::Initialize() {
  if (Ready()) event_->Restore();
}

void BuilderBashController::IncreaseDiscountTime(int durationMinutes) {
  if (!Ready()) {
    engine::Log::Error("Builder bash is off in this scene; ", durationMinutes,
                       " minutes are not granted");
    return;
  }
  event_->StartOrExtend(durationMinutes);
}

void BuilderBashController::ExpireTimerTest() {
  if (!Ready()) return;
  // The finish time is moved one second into the past before the end is run, so the saved time
  // agrees that the event is over.
  event_->model().SetFinishTime(event_->model().Now().AddSeconds(-1));
  event_->End();
}

// Leaving during an active event keeps the flag for the next visit; leaving after it, or with the
// event off, clears it.
void BuilderBashController::OnLeaveBuildScene() {
  if (!Ready() || !event_->model().IsActive()) isSessionDiscountValid = false;
}

int32_t BuilderBashController::GetDiscountedUpgradeCost(int buildingIndex, int32_t baseCost) {
  if (!isSessionDiscountValid) return baseCost;
  return BuilderBashModel::DiscountedCost(buildingIndex, baseCost);
}

std::string BuilderBashController::GetDiscountSprite(int buildingIndex) {
  if (!isSessionDiscountValid || _view == nullptr) return {};
  return _view->GetDiscountSprite(buildingIndex);
}

// An index stays in the list while its show is pending, and further requests for it are dropped
// until then.
void BuilderBashController::SpawnUpgradeParticles(engine::Transform* building, int buildingIndex) {
  if (std::find(activeBashParticles.begin(), activeBashParticles.end(), buildingIndex) !=
      activeBashParticles.end())
    return;
  activeBashParticles.push_back(buildingIndex);
  ++particleShows;
  StartCoroutine(ParticleShow(building, buildingIndex));
}

// Waits 1.5 seconds, shows both effects, then removes the sparks 3.5 seconds and the larger burst
// 4.5 seconds after the request.
engine::Routine BuilderBashController::ParticleShow(engine::Transform* building,
                                                    int buildingIndex) {
  // The building goes with the build scene, which may unload meanwhile.
  engine::WeakRef<engine::GameObject> place(building ? &building->gameObject() : nullptr);
  co_await engine::Wait(1.5);
  engine::GameObject* first = nullptr;
  engine::GameObject* second = nullptr;
  if (place.Get() != nullptr && place.Get()->scene() != nullptr) {
    engine::Scene& scene = *building->gameObject().scene();
    first = scene.CreateGameObject("BashParticles", building);
    second = scene.CreateGameObject("BashSparks", building);
    for (engine::GameObject* object : {first, second}) {
      auto* fx = object->AddComponent<engine::anim::ParticleEffect>();
      fx->burstCount = object == first ? 24 : 12;
      fx->duration = 0.6;
      fx->color =
          object == first ? engine::Color{255, 202, 40, 255} : engine::Color{255, 255, 255, 255};
      fx->Play();
    }
  }
  // Runs even when the building has gone; otherwise its index would stay listed and block later
  // shows. Once it is removed, a new show may begin while this one's objects still exist.
  activeBashParticles.erase(
      std::remove(activeBashParticles.begin(), activeBashParticles.end(), buildingIndex),
      activeBashParticles.end());
  // The effects are children of the building and can be destroyed with it during the waits, so
  // they are looked up again before each Destroy.
  const engine::WeakRef<engine::GameObject> firstRef(first), secondRef(second);
  co_await engine::Wait(2.0);
  if (engine::GameObject* object = secondRef.Get()) engine().Destroy(object);
  co_await engine::Wait(1.0);
  if (engine::GameObject* object = firstRef.Get()) engine().Destroy(object);
}

void BuilderBashController::ClickOnIcon() {
  if (_view) _view->ClickOnIcon();
}

}  // namespace game

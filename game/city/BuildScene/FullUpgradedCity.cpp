/*
 * Runs the button press that ends a city: close the panel, start the camera shot, then unlock the
 * next city after a wait.
 */
#include "game/city/BuildScene/FullUpgradedCity.h"

#include "engine/ui/Button.h"
#include "game/core/Features/City/IBuildAndShutdownCamera.h"
#include "game/core/Features/City/IMapPanelScript.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/ui/Hub/UiManager.h"

namespace game {

void FullUpgradedCity::Start() {
  BasePanel::Start();
  if (goBtn == nullptr) return;
  goBtn->onClick.RemoveAllListeners();
  goBtn->onClick.AddListener([this] { Go(); });
}

void FullUpgradedCity::Go() {
  // A second press during the wait is ignored, so the unlock is not started twice.
  if (unlockCor_.IsRunning()) return;
  ClosePanel();
  GameManager* hub = GameManager::instance();
  if (IBuildAndShutdownCamera* camera = hub ? hub->buildAndShutdownCamera : nullptr)
    camera->ShowCompleteCity();
  StartCoroutine(unlockCor_, UnlockAfterDelay());
}

engine::Routine FullUpgradedCity::UnlockAfterDelay() {
  co_await engine::Wait(kUnlockDelay);
  // Looked up after the wait; without a map set here, the UiManager's is used.
  IMapPanelScript* target = map;
  if (target == nullptr) {
    if (auto* ui = UiManager::instance()) target = ui->mapPanelScript();
  }
  if (target) target->UnlockNewCity();
}

}  // namespace game

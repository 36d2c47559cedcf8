/*
 * Turns a target's image and passes its taps on. Initialize has to run first: it picks the speed
 * and connects the button, and Update does nothing before it. SetState closes both the button and
 * Onclick.
 */
#include "game/city/Shutdown/ShutdownTargetScript.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/city/BuildScene/BuildingModel.h"
#include "game/core/Features/BoardFeatures.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

void ShutdownTargetScript::Initialize(int index, int level, BuildingModel* model, Action click) {
  buildingIndex = index;
  buildingLevel = level;
  building_ = model;
  SetOnClick(std::move(click));
  // At 20 degrees a second a draw of 0.5 gives 20 × 1.1 = 22; the range is 20 to 24, so targets
  // seldom turn in step.
  speed_ = rotationSpeed * (1.0f + engine().random().Value() / 5.0f);
  initialized_ = true;
  if (button) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { Onclick(); });
  }
}

void ShutdownTargetScript::Update() {
  if (!initialized_ || targetImage == nullptr) return;
  targetImage->transform().localRotation += speed_ * float(engine().clock().deltaTime());
}

void ShutdownTargetScript::Onclick() {
  if (!isActive) return;
  if (onClick) {
    // Runs a copy, since the action may call SetOnClick and replace the member while it is still
    // running.
    Action click = onClick;
    click();
  }
  GameManager* hub = GameManager::instance();
  if (hub && hub->tutorialManager) hub->tutorialManager->NextStep();
}

void ShutdownTargetScript::SetState(bool state) {
  isActive = state;
  if (button) button->SetInteractable(state);
}

void ShutdownTargetScript::SetOnClick(Action click) {
  onClick = std::move(click);
}

std::tuple<int, int, BuildingModel*> ShutdownTargetScript::GetInitialParameters() const {
  // The model is held weakly, so the last value is null once the building is gone.
  return {buildingIndex, buildingLevel, building_.Get()};
}

}  // namespace game

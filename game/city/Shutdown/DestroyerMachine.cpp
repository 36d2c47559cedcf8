/*
 * Runs the attack on a landmark as a timed routine: it shows the machine, plays the animation and
 * sound, applies the hit and reports the end through a callback. While the routine runs, Update
 * keeps the machine over the landmark. The building is held by a weak reference, since it may be
 * destroyed during a wait. The machine stays visible after the attack until ResetAllAnimations
 * hides it.
 */
#include "game/city/Shutdown/DestroyerMachine.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/city/BuildScene/BuildingModel.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/GamePlay/Management/SoundType.h"

namespace game {

void DestroyerMachine::PlayAnimationDestroyerMachine(bool hasShield, int buildingLevel,
                                                     Action afterAnimation,
                                                     BuildingModel* building) {
  building_ = building;
  // Stages count from 0 and levels from 1, so level 3 aims at stage 2; level 0 is held at stage 0.
  targetStage_ = std::max(buildingLevel - 1, 0);
  MoveOver(building);
  if (machine) machine->SetActive(true);
  if (shield) shield->SetActive(hasShield);
  StartCoroutine(attackCor_, AttackRoutine(hasShield, buildingLevel, std::move(afterAnimation)));
}

void DestroyerMachine::MoveOver(BuildingModel* building) {
  if (building == nullptr) return;
  auto* rect = machine ? machine->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (rect == nullptr) return;
  // The landmark's target point, in canvas pixels.
  const engine::Vector3 at = building->TargetPosition(targetStage_);
  rect->SetPosition({at.x, at.y});
}

void DestroyerMachine::Update() {
  // The camera closes in while the machine attacks: it stays over its landmark.
  if (attackCor_.IsRunning()) MoveOver(building_.Get());
}

engine::Routine DestroyerMachine::AttackRoutine(bool hasShield, int buildingLevel,
                                                Action afterAnimation) {
  if (hasShield) {
    if (animator) animator->Play("attackShield", 0.0f);
    ISoundManager::Current().PlayAudioClip(SoundType::Shutdown_ShieldAttack);
    co_await engine::Wait(kShieldAttackSeconds);
  } else {
    ISoundManager::Current().PlayAudioClip(SoundType::Shutdown_Successful);
    if (animator) animator->Play("attack", 0.0f);
    co_await engine::Wait(kHitAfterSeconds);
    // Looked up again after the wait; if the landmark is gone, the hit is skipped but the attack
    // still finishes.
    if (BuildingModel* building = building_.Get()) building->AttackBulding(buildingLevel);
    co_await engine::Wait(kAfterHitSeconds);
  }
  if (shield) shield->SetActive(false);
  // Runs last, after the dome is hidden, on both paths.
  if (afterAnimation) afterAnimation();
}

void DestroyerMachine::ResetAllAnimations() {
  // Stopping the routine midway means its callback is not called, and Update no longer moves the
  // machine.
  attackCor_.Stop();
  if (animator) animator->Play("idle", 0.0f);
  if (machine) machine->SetActive(false);
  if (shield) shield->SetActive(false);
  building_ = nullptr;
}

}  // namespace game

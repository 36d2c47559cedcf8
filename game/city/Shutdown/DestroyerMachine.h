#pragma once
// The shutdown's attacking machine, kept with the camera rig of the build and
// shutdown views. An attack shows the machine over the landmark and plays
// "attack" (the landmark takes the hit 1.4 s in, the attack ends 0.5 s
// later) or, against a shield, "attackShield" with the shield's dome (2 s).

#include <functional>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "game/city/BuildScene/BuildingModel.h"

namespace engine::anim {
class Animator;
}

namespace game {

class DestroyerMachine : public engine::Component {
 public:
  using Action = std::function<void()>;

  static constexpr double kShieldAttackSeconds = 2.0;
  static constexpr double kHitAfterSeconds = 1.4;
  static constexpr double kAfterHitSeconds = 0.5;

  engine::anim::Animator* animator = nullptr;
  // The machine's figure, shown while it attacks; the shield's dome.
  engine::GameObject* machine = nullptr;
  engine::GameObject* shield = nullptr;

  void PlayAnimationDestroyerMachine(bool hasShield, int buildingLevel, Action afterAnimation,
                                     BuildingModel* building);
  // Hides the machine and stops an attack in progress.
  void ResetAllAnimations();
  bool IsAttacking() const { return attackCor_.IsRunning(); }

 protected:
  void Update() override;

 private:
  engine::Routine AttackRoutine(bool hasShield, int buildingLevel, Action afterAnimation);
  void MoveOver(BuildingModel* building);

  engine::WeakRef<BuildingModel> building_;
  engine::RoutineHandle attackCor_;
  int targetStage_ = 0;
};

}  // namespace game

#pragma once
// One landmark inside the city model: its six level stages (stage i is the
// figure of level i + 1), the damage look of each stage, the rubble of a
// destroyed landmark, the build and attack effects, the builders and the
// badge of the player who damaged it. Its animator plays "attack", "damaged",
// "downgrade" and "upgrade"; the routines below step through them with the
// timings the build and shutdown scenes wait for.
//
// The parts are found in the model's hierarchy (WireFromHierarchy): the
// stages are the model's first six children, and the object right after the
// model under the same parent holds the six damage effects as its first six
// children and, by name, the children containing "Player Damaged" (the
// badge), "Builders", "BuildingAttack", "BuildingUpgrade" and
// "DestoroyedBuildingParticles". Every stage starts hidden.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/config/PawnDataSO.h"
#include "game/core/config/RivalsDataSO.h"

namespace engine::anim {
class Animator;
}

namespace game {

class DamagedBuildingByPlayer;

class BuildingModel : public engine::Component {
 public:
  static constexpr int kStageCount = 6;

  engine::anim::Animator* modelAnimator = nullptr;
  DamagedBuildingByPlayer* damagedBuildingRivalInvo = nullptr;
  std::vector<engine::GameObject*> children;
  std::vector<engine::GameObject*> damagedParticles;
  engine::GameObject* AtackParticles = nullptr;
  engine::GameObject* buildParticles = nullptr;
  engine::GameObject* destroyedParticles = nullptr;
  std::vector<engine::Transform*> childrenTargets;
  engine::GameObject* BuildersCrew = nullptr;
  std::function<void()> doAfterBuild;
  bool runActionInIE = false;
  engine::RoutineHandle buildCoroutine;

  // Finds the parts in the hierarchy; false (logged) when one is missing.
  bool WireFromHierarchy();

  // The upgrade towards 1-based `stage` (it shows stage - 1); runs
  // doAfterBuild at its fourth step when it is still set then.
  void UpgradeAnimations(int stage);
  void InstantUpgradeAnimations();
  void SetDoAfterBuild(std::function<void()> action);
  void Repair(int stage);
  void DamageBuilding(int stage, const std::string& rivalSprite, config::PawnType pawnType,
                      const std::string& userName, int64_t netWorth);
  void DestroyedBuilding(const std::string& rivalSprite, config::PawnType pawnType,
                         const config::RivalsDataSO::RivalInfo& rivalInfo, int64_t netWorth);
  void AttackBulding(int level);

  // Hides every stage and shows `stage` (0-based; none when out of range).
  void ShowOnlyStage(int stage);
  // The stage shown, or -1.
  int ShownStage() const;
  // Where XP and house tokens fly from: the "Target" of stage `index`
  // (clamped to the stages), in canvas pixels.
  engine::Vector3 TargetPosition(int index) const;

 protected:
  void Update() override;

 private:
  engine::Routine UpgradeRoutine(int stage);
  engine::Routine RepairRoutine(int stage);
  engine::Routine AttackRoutine(int level);
  void SetEffect(engine::GameObject* effect, bool shown);
  void SetBuilders(bool shown);
  const config::PawnDataSO::PawnTheme* Theme(config::PawnType pawnType) const;

  engine::RoutineHandle repairCoroutine_;
  engine::RoutineHandle attackCoroutine_;
};

}  // namespace game

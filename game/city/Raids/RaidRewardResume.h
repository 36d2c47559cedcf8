#pragma once
// Finishes, once the gameplay scene has started, a raid an earlier run left
// unfinished: a reward won but not collected is paid (see RaidRewardRecord),
// and a raid a railroad landing started but that never recorded its reward
// ("RaidOwed") is played again with the rival drawn at the landing.

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class RaidRewardResume : public engine::Component {
 protected:
  void Start() override;

 private:
  engine::Routine PlayOwedRaid(bool shutdown);
  engine::RoutineHandle owedCor_;
};

}  // namespace game

#pragma once
// Pays, once the gameplay scene has started, a raid reward that an earlier
// run won but did not collect (see RaidRewardRecord).

#include "engine/scene/Component.h"

namespace game {

class RaidRewardResume : public engine::Component {
 protected:
  void Start() override;
};

}  // namespace game

#pragma once
// One reward world per test on the fixture's data folder.

#include <gtest/gtest.h>

#include <memory>

#include "tests/game/rewards/RewardWorld.h"
#include "tests/support/TempDir.h"

namespace rewardtest {

class RewardTest : public ::testing::Test {
 protected:
  void TearDown() override { world_.reset(); }

  RewardWorld& Start(WorldOptions options = {}) {
    world_.reset();
    world_ = std::make_unique<RewardWorld>(dir_.path(), std::move(options));
    return *world_;
  }
  // A new process on the same saved state.
  RewardWorld& Restart(WorldOptions options = {}) { return Start(std::move(options)); }

  testsupport::TempDir dir_{"reward-test"};
  std::unique_ptr<RewardWorld> world_;
};

}  // namespace rewardtest

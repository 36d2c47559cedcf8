#pragma once
// One board world per test on the fixture's data folder.

#include <gtest/gtest.h>

#include <memory>

#include "tests/game/board/BoardWorld.h"
#include "tests/support/TempDir.h"

namespace boardtest {

class BoardTest : public ::testing::Test {
 protected:
  void TearDown() override { world_.reset(); }

  BoardWorld& Start(WorldOptions options = {}, FirstFrameAction duringFirstFrame = {}) {
    world_.reset();
    world_ =
        std::make_unique<BoardWorld>(dir_.path(), std::move(options), std::move(duringFirstFrame));
    return *world_;
  }
  // A new process on the same saved state.
  BoardWorld& Restart(WorldOptions options = {}, FirstFrameAction duringFirstFrame = {}) {
    return Start(std::move(options), std::move(duringFirstFrame));
  }
  BoardWorld& world() { return *world_; }

  testsupport::TempDir dir_{"board-test"};
  std::unique_ptr<BoardWorld> world_;
};

}  // namespace boardtest

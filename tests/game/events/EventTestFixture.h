#pragma once
// One event world per test on the fixture's data folder; a restart is a new
// world on the same folder, at the wall-clock moment given.

#include <gtest/gtest.h>

#include <memory>

#include "tests/game/events/EventWorld.h"
#include "tests/support/TempDir.h"

namespace eventtest {

inline const engine::DateTime kStart{2026, 1, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc};

class EventTest : public ::testing::Test {
 protected:
  void TearDown() override { world_.reset(); }

  EventWorld& Start(WorldOptions options = {}) {
    world_.reset();
    world_ = std::make_unique<EventWorld>(dir_.path(), std::move(options));
    return *world_;
  }
  // A new process on the same saved state, its clock at `utc`.
  EventWorld& RestartAt(engine::DateTime utc, WorldOptions options = {}) {
    options.startUtc = utc;
    return Start(std::move(options));
  }

  testsupport::TempDir dir_{"event-test"};
  std::unique_ptr<EventWorld> world_;
};

}  // namespace eventtest

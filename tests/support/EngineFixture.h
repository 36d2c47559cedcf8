#pragma once
// A fresh engine per test: virtual clock (2026-01-01 12:00 UTC, offset 0 unless
// changed), fixed seed, a temporary data folder, the registry reset before and
// after, and the log captured in a ring.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace testsupport {

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Rebuilds the engine (same data folder), as a process restart would.
  void RestartEngine();

  engine::Engine& engine() { return *engine_; }
  void RunFor(double seconds) { engine_->RunFor(seconds); }
  bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 60) {
    return engine_->RunUntil(condition, maxSeconds);
  }
  void Frame() { engine_->Frame(); }
  const std::filesystem::path& dataDir() const { return dataDir_.path(); }
  bool LogContains(const std::string& fragment) const { return log_->Contains(fragment); }

  engine::EngineOptions options_;
  std::unique_ptr<engine::Engine> engine_;
  std::shared_ptr<engine::RingSink> log_;
  TempDir dataDir_{"game-data"};
};

}  // namespace testsupport

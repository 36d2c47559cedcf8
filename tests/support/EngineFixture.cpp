/*
 * Builds each engine from the same options_ and empties the registry around its lifetime. A test
 * that changes options_ sees the change only after RestartEngine, since SetUp has already built an
 * engine.
 */
#include "tests/support/EngineFixture.h"

#include "engine/core/Registry.h"

namespace testsupport {

void EngineFixture::SetUp() {
  engine::Registry::Reset();
  engine::Log::Reset();
  log_ = std::make_shared<engine::RingSink>(5000);
  engine::Log::AddSink(log_);
  options_.virtualTime = true;
  options_.seed = 12345;
  options_.startUtc = engine::DateTime(2026, 1, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);
  options_.utcOffsetMinutes = 0;
  engine_ = std::make_unique<engine::Engine>(options_);
}

// The old engine is destroyed before the registry is emptied and the new one is built, so the two
// never coexist. The log is not reset here.
void EngineFixture::RestartEngine() {
  engine_.reset();
  engine::Registry::Reset();
  engine_ = std::make_unique<engine::Engine>(options_);
}

void EngineFixture::TearDown() {
  engine_.reset();
  engine::Registry::Reset();
  engine::Log::Reset();
}

}  // namespace testsupport

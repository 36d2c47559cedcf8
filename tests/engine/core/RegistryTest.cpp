/*
 * Checks a registry that holds one pointer per type. Registering fills an empty slot, a different
 * object or null is refused with a log line, and the slot is freed by clearing it or resetting the
 * whole registry. The fixture supplies the log that the refusals are read from.
 */
#include "engine/core/Registry.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace {

struct Service {
  int id = 0;
};

using RegistryTest = testsupport::EngineFixture;

}  // namespace

TEST_F(RegistryTest, ASecondRegistrationIsRefusedAndTheFirstStays) {
  Service first{1}, second{2};
  EXPECT_TRUE(engine::Registry::Set(&first));
  EXPECT_TRUE(engine::Registry::Set(&first));  // the same one again changes nothing
  EXPECT_FALSE(LogContains("registry: refused"));

  EXPECT_FALSE(engine::Registry::Set(&second));
  EXPECT_EQ(engine::Registry::Get<Service>(), &first);
  EXPECT_TRUE(LogContains("refused to register a second one for (anonymous namespace)::Service"));

  // Emptied first, so that the match below can only come from the null registration and not from
  // the refusal before it.
  log_->Clear();
  EXPECT_FALSE(engine::Registry::Set<Service>(nullptr));
  EXPECT_EQ(engine::Registry::Get<Service>(), &first);
  EXPECT_TRUE(LogContains("registry: refused"));
}

TEST_F(RegistryTest, ClearingIsExplicitAndResetForgetsEverything) {
  Service first{1}, second{2};
  ASSERT_TRUE(engine::Registry::Set(&first));
  engine::Registry::ClearIf(&second);  // not the registered one: kept
  EXPECT_EQ(engine::Registry::Get<Service>(), &first);
  engine::Registry::ClearIf(&first);
  EXPECT_EQ(engine::Registry::Get<Service>(), nullptr);

  EXPECT_TRUE(engine::Registry::Set(&second));
  engine::Registry::Clear<Service>();
  EXPECT_EQ(engine::Registry::Get<Service>(), nullptr);

  ASSERT_TRUE(engine::Registry::Set(&first));
  engine::Registry::Reset();
  EXPECT_EQ(engine::Registry::Get<Service>(), nullptr);
  // The slot is free again, so a different object is accepted.
  EXPECT_TRUE(engine::Registry::Set(&second));
}

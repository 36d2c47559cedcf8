#pragma once
// A fixture with a fresh text engine on the shipped fonts for each test, so
// no glyph cache or font state carries from one test to the next.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/text/TextEngine.h"

namespace engine::text::testing {

class TextFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    engine_ = TextEngine::CreateDefault(&error);
    ASSERT_TRUE(engine_) << error;
  }
  TextEngine& engine() { return *engine_; }

 private:
  std::unique_ptr<TextEngine> engine_;
};

}  // namespace engine::text::testing

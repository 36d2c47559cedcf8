#pragma once
// A fixture with a fresh text engine on the shipped fonts for each test, so
// no glyph cache or font state carries from one test to the next.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/text/TextEngine.h"
#include "engine/text/Utf8.h"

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

// A Persian word as it lies on screen, left to right: its letters reversed.
inline std::string OnScreen(const std::string& word) {
  std::u32string w = DecodeUtf8(word);
  return EncodeUtf8(std::u32string(w.rbegin(), w.rend()));
}

}  // namespace engine::text::testing

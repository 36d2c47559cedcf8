#pragma once
// One text engine with the shipped fonts, shared by the text tests of this
// binary (loading fonts is the slow part; the engine holds no test state
// beyond its glyph cache).

#include <gtest/gtest.h>

#include "engine/text/TextEngine.h"

namespace engine::text::testing {

inline TextEngine& SharedTextEngine() {
  static std::unique_ptr<TextEngine> engine = [] {
    std::string error;
    auto e = TextEngine::CreateDefault(&error);
    if (!e) ADD_FAILURE() << error;
    return e;
  }();
  return *engine;
}

}  // namespace engine::text::testing

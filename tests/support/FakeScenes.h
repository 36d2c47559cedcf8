#pragma once
// A scene switcher for tests: it reports the scene a test sets and whether a
// transition may start, and loads nothing.

#include "game/core/Features/UiFeatures.h"

namespace testsupport {

struct FakeScenes : game::ISceneController {
  game::SceneType scene = game::SceneType::Board;
  bool transit = true;
  game::SceneType ActiveScene() const override { return scene; }
  bool canTransit() const override { return transit; }
};

}  // namespace testsupport

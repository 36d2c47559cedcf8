#pragma once
// Keeps a flat figure's picture turned towards the board camera: whatever
// way the figure turns about the vertical axis, its picture faces the
// viewer and keeps its own roll; only its sides swap (mirrored) as the
// figure turns from one side of the screen to the other. Without a camera
// (none set and the UI hub has none) nothing happens.

#include "engine/scene/Component.h"

namespace engine {
class Camera2D;
}

namespace game {

class CharacterReaction;

class CameraFacingBillboard : public engine::Component {
 public:
  const engine::Camera2D* m_Camera = nullptr;
  // The figure whose turn the picture follows.
  const CharacterReaction* figure = nullptr;
  // Whether the picture shows its other side (the figure faces screen-left).
  bool mirrored = false;

 protected:
  void Start() override;
  void LateUpdate() override;
};

}  // namespace game

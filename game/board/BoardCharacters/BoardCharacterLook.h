#pragma once
// The decorative figures of a board environment and how they are drawn: a
// few small figures in the middle of the board, each a flat picture on the
// board's drawn world (so the camera's drag and zoom carry them) that a tap
// makes clap or jump. A picture follows its figure at kWalkFrameRate while
// it walks and kReactionFrameRate while it claps or jumps, on steps every
// picture shares (several figures walking cost one redraw a step), and sets
// nothing while the figure stands, so an idle board is not redrawn sixty
// times a second for them. It goes with its figure.

#include <string>

#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class CameraFacingBillboard;
class CharacterReaction;
class CharacterReactionManager;

class BoardCharacterLook : public engine::Component, public engine::IPointerClickHandler {
 public:
  // A figure strolls slowly (kWalkSpeed units a second, some 8 pixels a
  // step): a redraw of the whole board costs more than its few pixels.
  static constexpr double kWalkFrameRate = 4;
  static constexpr double kReactionFrameRate = 10;
  static constexpr float kWalkSpeed = 0.3f;
  // Canvas pixels per unit of the board's plane.
  static constexpr float kPixelsPerUnit = 100;
  static constexpr float kJumpHeight = 36;

  engine::WeakRef<CharacterReaction> figure;
  CameraFacingBillboard* billboard = nullptr;
  engine::ui::RectTransform* body = nullptr;
  // Where the board's centre lies on the drawn world.
  engine::Vector2 centre;

  // The figure's tap handler.
  void OnPointerClick(engine::PointerEventData& event) override;
  // The picture's centre for a figure at `position`, in the drawn world.
  engine::Vector2 PictureAt(engine::Vector3 position) const;

 protected:
  void LateUpdate() override;

 private:
  double nextDraw_ = 0;
  engine::Vector2 shownAt_{-1e9f, -1e9f};
  float shownSquash_ = -1;
  int shownMirror_ = 0;
};

// Builds the figures of `environment`'s scenery with their pictures under
// `world` (the board's drawn world, its centre at `centre`) and returns
// their manager.
CharacterReactionManager* BuildBoardCharacters(engine::GameObject& environment,
                                               engine::GameObject* world, engine::Vector2 centre);

}  // namespace game

#pragma once
// A rent target's marker on a colour tile: the rival it shows (name and
// picture on both faces) and its animation states ("idle", "cross", "ready",
// "shoot"). What the player sees of it is a look the board's view attaches;
// the look goes with the marker.

#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/board/Board/AnimState.h"

namespace game {

// A rival's picture: its sprite key and, when known, its size in pixels.
struct RivalPicture {
  std::string sprite;
  int width = 0;
  int height = 0;
  // A real friend's uploaded photo, for the picture store; empty: the sprite.
  std::string pictureName;
};

// The name and the picture of the rival on a marker.
using RivalInfo = std::pair<std::string, RivalPicture>;

class RentItemScript : public engine::Component {
 public:
  // Pictures smaller than this show at this size.
  static constexpr int kPictureSize = 500;

  // The scale of the two faces (x, y).
  engine::Vector2 rivalFrontScale{1, 1};
  engine::Vector2 rivalBackScale{1, 1};
  std::string rivalFrontSprite, rivalBackSprite;
  AnimState rentItemAnimator;
  engine::Vector3 originalPos{};
  RivalInfo rivalInfo;
  // The drawn marker (may be absent); Discard destroys both.
  engine::GameObject* look = nullptr;

  void Initialize(RivalInfo info);
  void PlayCrossAnimation() { rentItemAnimator.Play("cross"); }
  void PlayReadyForShoot() { rentItemAnimator.Play("ready"); }
  void PlayShoot() { rentItemAnimator.Play("shoot"); }
  const RivalInfo& GetRivalInfo() const { return rivalInfo; }
  // Destroys the marker and its look.
  void Discard();

  // The factor that shows a picture of `size` pixels at kPictureSize: 1 for a
  // picture at least that large, and for one whose size is not known (0 or
  // less), which would otherwise divide by zero.
  static float PictureScale(int size);
};

}  // namespace game

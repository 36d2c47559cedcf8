#pragma once
// One bank note of the cash-grab mini-game: a button (named "CashNote" for
// input scripts) that falls across the note area for `time` seconds and is
// then gone; a tap collects it.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

class CashGrabGamePlay;

class CashGrabCash : public engine::Component {
 public:
  CashGrabGamePlay* gameplay = nullptr;
  int type = 0;  // the colour
  int minSpeed = 300;
  int maxSpeed = 450;
  float time = 4.0f;  // seconds of fall before the note counts as gone
  int randomPos = 120;
  float speed = 0;
  engine::Vector2 directionVector{};

  // Speed, spread and direction from the game's random source.
  void SetUpCash(float speedMultiplier);
  // The note's button.
  void ClickedOnItem();

 protected:
  void Update() override;

 private:
  double fallen_ = 0;
  bool done_ = false;
};

}  // namespace game

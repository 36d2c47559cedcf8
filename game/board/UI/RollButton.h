#pragma once
// The roll button: takes the pointer press and release and reports them to
// the roll manager while rolling is allowed here.

#include "engine/scene/Component.h"

namespace game {

class RollManager;

class RollButton : public engine::Component {
 public:
  RollManager* rollManager = nullptr;
  bool canRollAgain = true;

  void OnPointerDown();
  void OnPointerUp();
  void CanRoll(bool canRoll) { canRollAgain = canRoll; }
};

}  // namespace game

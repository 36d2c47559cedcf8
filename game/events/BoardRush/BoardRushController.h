#pragma once
// The board-rush event.
// Stand-in until the board-rush event is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"

namespace game {

class BoardRushController : public engine::Component {
 public:
  // On reaching the second city starts or extends board rush; shows (and
  // later grants) its rewards while it runs.
  virtual void HanldeBoardRushOnNewCity() {}
};

}  // namespace game

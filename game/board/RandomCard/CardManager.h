#pragma once
// Deals the chance cards.
// Stand-in until the chance cards are built: a dealt card is logged and the
// roll gate re-opens, so play goes on. The feature's own issue fills in these
// operations here; callers keep calling them as they are.

#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace game {

class CardManager : public engine::Component {
 public:
  // Draws one card of the current city by weight and deals it; the card's
  // flow re-opens the roll gate when it ends.
  virtual void DrawRandomCard();
};

}  // namespace game

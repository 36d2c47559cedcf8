#pragma once
// The shop.
// Stand-in until the shop is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"

namespace game {

class ShopManager : public engine::Component {
 public:
  // Sets up the special offers, the free-reward badge and the city's packs.
  virtual void SetUpShop() {}
  // Takes the current city's packs from a copy of the shop configuration.
  virtual void UpdateCurrentCity() {}
};

}  // namespace game

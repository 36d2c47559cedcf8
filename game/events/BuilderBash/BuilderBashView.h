#pragma once
// Builder bash's panel and HUD icon, the discount badges of the building
// cards (a picture per building index) and the two particle looks shown over
// a discounted upgrade.

#include <string>
#include <vector>

#include "game/events/LiveOps/PowerUpPanel.h"

namespace game {

class BuilderBashView : public PowerUpPanel {
 public:
  // The badge picture of each building index.
  std::vector<std::string> discountSprites;

  // The badge for 0 <= index < count, else "".
  std::string GetDiscountSprite(int buildingIndex) const;
};

}  // namespace game

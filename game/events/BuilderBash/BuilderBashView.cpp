/*
 * Looks up badge pictures by building index, giving an empty string outside the list.
 */
#include "game/events/BuilderBash/BuilderBashView.h"

namespace game {

std::string BuilderBashView::GetDiscountSprite(int buildingIndex) const {
  if (buildingIndex < 0 || buildingIndex >= static_cast<int>(discountSprites.size())) return {};
  return discountSprites[static_cast<std::size_t>(buildingIndex)];
}

}  // namespace game

/*
 * Turns an album type into a pack name and milestone points into a bar fill.
 */
#include "game/rewards/RewardEntity/RewardDisplay.h"

namespace game {

std::string AlbumPackName(int albumType) {
  // Types 0 to 2 read as 1 to 3 stars; 3 and above read as golden.
  return albumType >= 3 ? "بسته طلایی" : "بسته " + std::to_string(albumType + 1) + " ستاره";
}

float MilestoneBarFill(int points, int maxPoints) {
  // A maximum of zero or less counts as reached, which also avoids dividing by zero.
  if (maxPoints <= 0) return 1;
  // With a maximum of 100, 50 points fill 0.35, while 100 points reach 0.7 and jump to 1.
  const float fill = float(points) / float(maxPoints) * 0.7f;
  return fill >= 0.7f ? 1.0f : fill;
}

}  // namespace game

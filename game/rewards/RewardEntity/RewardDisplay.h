#pragma once
// How rewards and progress read on the feature panels that list them.

#include <string>

namespace game {

// The Persian name of an album pack by its type value (Basic 0 .. Golden 3).
std::string AlbumPackName(int albumType);

// A milestone bar's fill: 70 % of the bar spans the points up to `maxPoints`,
// and it is full from there on.
float MilestoneBarFill(int points, int maxPoints);

}  // namespace game

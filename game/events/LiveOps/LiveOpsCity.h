#pragma once
// The city names the live-ops events put in their game-analytics events.

#include <string>

namespace game {

// The name of the city at `level` in the city map, or "" when it has none.
std::string LiveOpsCityName(int level);
// The name of the player's current city.
std::string LiveOpsCurrentCityName();

}  // namespace game

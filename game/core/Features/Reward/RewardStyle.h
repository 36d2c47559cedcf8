#pragma once
// How the reward panel presents a set, for the panel and for the items it shows.

#include <cstdint>

namespace game {

// How the reward panel presents a set: items in place, out of a gift box, an
// album pack opening, out of a treasure chest, a pawn reveal. Features pass
// None, Box or Chest.
enum class RewardStyle : int32_t { None = 0, Box = 1, Album = 2, Chest = 3, Pawn = 4 };

}  // namespace game

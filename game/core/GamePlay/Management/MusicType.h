#pragma once
// The music tracks, by value. The sound configuration lists one track per
// value in this order, so the values are fixed.

#include <cstdint>

namespace game {

enum class MusicType : int32_t {
  Main_Scene = 0,
  MegaHeist_Loading = 1,
  Heist_Loading = 2,
  Heist_Scene = 3,
  Heist_Winnig = 4,
  Shutdown_Loading = 5,
  Shutdown_Scene = 6,
  Build_CompleteTown = 7,
  CommunityChest = 8,
};

}  // namespace game

#pragma once
// The scenes the player can be in: the board and the scenes loaded over it.

#include <cstdint>

namespace game {

enum class SceneType : int32_t {
  Board = 0,
  Build = 1,
  ShutDown = 2,
  Heist = 3,
  LevelUp = 4,
  CommunityChest = 5,
};

}  // namespace game

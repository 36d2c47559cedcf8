#pragma once

#include <cstdint>

namespace game {

// The kinds of loot in a heist's boxes (the daily tournament scores a raid by it).
enum class HeistItemType : int32_t { Silver = 0, Money = 1, Diamond = 2, Gold = 3 };

}  // namespace game

#pragma once
// The premium contest's pictures and their content keys.

#include <cstdint>
#include <string>

namespace game {

enum class LiveOpsAsset : int32_t {
  PremiumRewardRank1 = 0,
  PremiumRewardRank2 = 1,
  PremiumRewardRank3 = 2,
  PremiumPanelBackground = 3,
  PremiumIcon = 4,
};

struct LiveOpsAssetExtensions {
  // The key of a picture; a value outside the five is a programming error
  // (std::out_of_range naming the parameter "asset" and the value).
  static std::string GetAddress(LiveOpsAsset asset);
};

}  // namespace game

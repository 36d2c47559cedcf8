/*
 * Looks up a picture's content key in a switch without a default, so an integer cast to the enum
 * that matches no case drops through to the throw below.
 */
#include "game/backend/Startup/LiveOpsAssetExtensions.h"

#include <stdexcept>

namespace game {

std::string LiveOpsAssetExtensions::GetAddress(LiveOpsAsset asset) {
  switch (asset) {
    case LiveOpsAsset::PremiumRewardRank1:
      return "Tournament_Premium_Reward_Rank_1";
    case LiveOpsAsset::PremiumRewardRank2:
      return "Tournament_Premium_Reward_Rank_2";
    case LiveOpsAsset::PremiumRewardRank3:
      return "Tournament_Premium_Reward_Rank_3";
    case LiveOpsAsset::PremiumPanelBackground:
      return "Tournament_Premium_Panel_Background";
    case LiveOpsAsset::PremiumIcon:
      return "Tournament_Premium_Icon";
  }
  // A cast value of 7 gives the message "asset: 7".
  throw std::out_of_range("asset: " + std::to_string(static_cast<int32_t>(asset)));
}

}  // namespace game

/*
 * Picks the panel's header by polymorphism: RewardManager::SetUpSet calls SetUpHeader without
 * knowing the variant, and each override passes the strings it holds, if any, to a single
 * RewardManager method that switches the header objects.
 */
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"

#include "game/rewards/RewardPanel/RewardManager.h"

namespace game {

void EmptyRewardHeaderConfig::SetUpHeader(RewardManager& panel) {
  panel.DeActiveAllHeaders();
}

void DefaultRewardHeaderConfig::SetUpHeader(RewardManager& panel) {
  panel.SetDefaultHeader();
}

void CustomRewardHeaderConfig::SetUpHeader(RewardManager& panel) {
  panel.SetCustomHeader(customHeaderSprite);
}

void CustomRewardHeaderConfigWithText::SetUpHeader(RewardManager& panel) {
  panel.SetCustomHeaderWithText(customHeaderSprite, headerTextString);
}

void AlbumRewardHeaderConfig::SetUpHeader(RewardManager& panel) {
  panel.SetAlbumHeader(headerSprite);
}

void SetRewardHeaderConfig::SetUpHeader(RewardManager& panel) {
  panel.SetAlbumSetHeader(headerSprite, headerLogoType);
}

}  // namespace game

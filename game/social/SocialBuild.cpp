#include "game/social/SocialBuild.h"

#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/social/CommunityChest/CommunityChestController.h"
#include "game/social/Friends/FriendsController.h"

namespace game {

void BuildSocialFeatures(GameplaySceneBuild& build) {
  GameManager& hub = build.hub;
  hub.friendsController = build.Add<FriendsController>("FriendsController");
  hub.communityChestController = build.Add<CommunityChestController>("CommunityChestController");
}

}  // namespace game

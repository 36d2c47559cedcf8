#include "game/social/SocialBuild.h"

#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/social/CommunityChest/CommunityChestController.h"
#include "game/social/Friends/FriendsController.h"

namespace game {

void BuildSocialFeatures(GameplaySceneBuild& build) {
  GameManager& hub = build.hub;
  auto* friends = build.Add<FriendsController>("FriendsController");
  friends->UseServices(build.process);
  hub.friendsController = friends;
  hub.communityChestController = build.Add<CommunityChestController>("CommunityChestController");
}

}  // namespace game

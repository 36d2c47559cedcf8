#pragma once
// The whole game with a community chest that is ready to open: the chest
// tutorial done, bot friends enough for the cells and the claim time passed.

#include <string>
#include <vector>

#include "game/core/Data/CommunityChestJsonData.h"
#include "game/core/Data/FriendJsonData.h"
#include "game/social/CommunityChest/CommunityChestController.h"
#include "game/social/CommunityChest/CommunityChestSceneView.h"
#include "game/social/Friends/FriendsController.h"
#include "game/social/Friends/FriendsModel.h"
#include "tests/support/GameWorld.h"

namespace chesttest {

class CommunityChestWorld : public gametest::GameWorld {
 protected:
  game::CommunityChestController& chest() {
    return *dynamic_cast<game::CommunityChestController*>(hub()->communityChestController);
  }
  game::FriendsController& friends() {
    return *dynamic_cast<game::FriendsController*>(hub()->friendsController);
  }
  game::CommunityChestJsonData& doc() { return *chest()._model->DataJson; }

  // `bots` bot friends and `real` real friends ("real-0", ...) in the friends document.
  void SetFriends(int real, int bots) {
    game::FriendJsonData& f = *friends()._model->DataJson;
    f.OnlineFriends.clear();
    f.BotFriends.clear();
    for (int i = 0; i < real; ++i) {
      game::OnlinePlayerInfo p;
      p.userId = "real-" + std::to_string(i);
      p.userName = "Real " + std::to_string(i);
      f.OnlineFriends.push_back(p);
    }
    for (int i = 0; i < bots; ++i) f.BotFriends.emplace_back(i + 1, 10);
  }

  // The chest past its tutorial with its claim time an hour ago.
  void MakeReady(int real = 0, int bots = 3) {
    SetFriends(real, bots);
    doc().FinishedTutorial = true;
    doc().CommunityChestClaimTime = data().Clock().Now().AddHours(-1);
  }

  // Frames of `step` seconds until `done` or `seconds` of game time pass.
  bool RunUntil(const std::function<bool()>& done, double seconds = 60, double step = 0.05) {
    for (double t = 0; t < seconds; t += step) {
      if (done()) return true;
      RunFor(step);
    }
    return done();
  }

  game::CommunityChestSceneView* view() { return chest().sceneView; }
  bool StartClickable() { return view() && view()->startButton && view()->startButton->clickable; }
};

}  // namespace chesttest

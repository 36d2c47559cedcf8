// The community chest from landing to payment next to the local backend: a
// landing feeds the chest, the countdown runs out in game time, the taps open
// it, the mini-game plays to its reward screen and the board comes back; the
// cash and the crowns are paid once and the backend keeps the helpers.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/board/Board/DiceManager.h"
#include "game/core/Data/FriendJsonData.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/Features/Ui/IUiManager.h"
#include "game/rewards/RewardPanel/RewardManager.h"
#include "game/social/CommunityChest/CommunityChestController.h"
#include "game/social/CommunityChest/CommunityChestInBoard.h"
#include "game/social/CommunityChest/CommunityChestSceneView.h"
#include "game/social/Friends/FriendsController.h"
#include "game/social/Friends/FriendsModel.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumView.h"
#include "game/ui/Notice/NoticeManager.h"
#include "tests/game/tournaments/TournamentPremium/PremiumWorld.h"
#include "tests/support/KillChildPlay.h"

namespace chesttest {
namespace {

constexpr const char* kReportPath = "/v0/events/community-chest/set-friends";

class CommunityChestPlayTest : public premiumtest::PremiumWorld {
 protected:
  game::CommunityChestController& chest() {
    return *dynamic_cast<game::CommunityChestController*>(hub()->communityChestController);
  }
  game::CommunityChestJsonData& doc() { return *chest()._model->DataJson; }
  game::RewardManager& panel() {
    return *dynamic_cast<game::RewardManager*>(game::IUiManager::Current().rewardManager());
  }
  bool RewardScreenShown() {
    auto* view = chest().sceneView;
    return view && view->rewardManager && view->rewardManager->IsShown();
  }
  bool StartClickable() {
    auto* view = chest().sceneView;
    return view && view->startButton->clickable;
  }
  // A second account on the backend, a friend of the player on both sides.
  std::string FriendOnBackend() {
    httplib::Client client("127.0.0.1", backend_->Server().Port());
    auto reply = client.Post(
        "/v0/auth/guest",
        nlohmann::json{
            {"deviceUniqueId", "helper-device"}, {"vevivedivId", ""}, {"clientAppVersion", "1"}}
            .dump(),
        "application/json");
    EXPECT_TRUE(reply);
    const std::string token = nlohmann::json::parse(reply->body)["token"];
    httplib::Headers headers{{"Authorization", "Bearer " + token}};
    const std::string helper =
        nlohmann::json::parse(client.Get("/v0/friends/global", headers)->body)["data"]["userId"];
    const std::string me = data().GetServerUserId();
    EXPECT_FALSE(me.empty());
    backend_->Server().Store().With([&](platform::db::Database& db) {
      for (auto [a, b] : {std::pair{me, helper}, std::pair{helper, me}})
        db.Prepare("INSERT INTO friendships (account_id, friend_id, created_ms) VALUES (?1, ?2, 0)")
            .Bind(1, a)
            .Bind(2, b)
            .Run();
      return true;
    });
    return helper;
  }
  int HelpsOf(const std::string& helper) {
    return backend_->Server().Store().With([&](platform::db::Database& db) {
      auto row = db.Prepare("SELECT COUNT(*) FROM chest_helps WHERE helper_id = ?1");
      row.Bind(1, helper);
      return row.Step() ? int(row.ColumnInt(0)) : -1;
    });
  }
};

TEST_F(CommunityChestPlayTest, LandOpenPlayAndCollectWithTheHelpersReported) {
  StartServers();
  Boot([](platform::PlayerPrefs& prefs) {
    Player()(prefs);
    prefs.SetInt("CustomDiceTest", 1);
  });
  ASSERT_TRUE(AwaitLogin());
  ASSERT_TRUE(AwaitReal([] { return !game::TournamentPremiumTimeManager::IsFetching(); }));
  // The contest's popup of its standings is closed first.
  game::TournamentPremiumView& contest = *premium()._viewPanel;
  ASSERT_TRUE(AwaitReal([&] {
    if (contest.IsShown() && !contest.IsClosing()) contest.ClosePanel();
    return pdoc().SeenPopup && !contest.IsShown();
  }));
  ASSERT_TRUE(AwaitQuiet());
  ASSERT_TRUE(AwaitReal([this] { return !data().GetServerUserId().empty(); }));
  const std::string helper = FriendOnBackend();
  auto& friends = *dynamic_cast<game::FriendsController*>(hub()->friendsController);
  game::FriendJsonData& f = *friends._model->DataJson;
  game::OnlinePlayerInfo real;
  real.userId = helper;
  real.userName = "Helper";
  f.OnlineFriends = {real};
  f.BotFriends = {{1, 10}, {2, 10}, {3, 10}};
  // The chest's tutorial is behind the player; the claim time comes in 20 s of play.
  doc().FinishedTutorial = true;
  doc().CommunityChestClaimTime = data().Clock().Now().AddSeconds(20);
  chest().ActivateCommunityChest();
  ASSERT_FALSE(chest().boardChest->lastStatus);

  // A roll of 1 and 1 lands on the chest tile 2.
  auto& dice = *dynamic_cast<game::DiceManager*>(hub()->diceManager);
  dice.SetRollNumber1(1);
  dice.SetRollNumber2(1);
  hub()->RollDice();
  ASSERT_TRUE(AwaitReal([this] { return doc().CommunityTilesCount > 0 && hub()->canRollAgain; }));

  // The countdown runs out in game time and shows the open button.
  RunFor(21);
  ASSERT_TRUE(chest().boardChest->lastStatus);
  const uint64_t money = data().GetTotalMoney();
  const int crownsBefore = relay_->Count(premiumtest::kChestPath);
  data().SetTestCommunityChestProgress(4);  // every friend, to the last step
  // The contest's popup of this start goes first.
  while (game::NoticeManager* n = game::IUiManager::Current().noticeManager()) {
    if (!n->IsShown()) break;
    n->ButtonOk->onClick.Invoke();
    RunFor(1);
  }
  ASSERT_FALSE(hub()->IsAnyPanelOpen());
  chest().boardChest->chestOpenButton->onClick.Invoke();
  ASSERT_TRUE(AwaitReal([this] { return StartClickable(); }, 30));
  const uint64_t base = chest().baseRewardAmount;
  EXPECT_GT(base, 0u);

  testsupport::RewardPanelPlayer player;
  for (int guard = 0; guard < 10 && !RewardScreenShown(); ++guard) {
    chest().sceneView->startButton->button->onClick.Invoke();
    ASSERT_TRUE(AwaitReal(
        [&] {
          player.Frame(panel(), [](char) {});
          return StartClickable() || RewardScreenShown();
        },
        60));
  }
  ASSERT_TRUE(RewardScreenShown());
  chest().sceneView->rewardManager->collectBtn->onClick.Invoke();
  ASSERT_TRUE(AwaitReal([this] {
    return hub()->sceneController->ActiveScene() == game::SceneType::Board && hub()->canRollAgain &&
           chest().sceneView == nullptr;
  }));
  ASSERT_TRUE(AwaitReal([&] { return HelpsOf(helper) == 1; }));
  ASSERT_TRUE(AwaitQuiet());

  EXPECT_EQ(data().GetTotalMoney() - money, base * uint64_t(chest()._model->GetMultiplier(4)));
  EXPECT_EQ(relay_->Count(premiumtest::kChestPath) - crownsBefore, 1);
  const auto reports = relay_->Posts(kReportPath);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["friendsIds"], nlohmann::json::array({helper}));
  EXPECT_TRUE(doc().ChosenRealFriendsUserIds.empty());
  EXPECT_EQ(doc().CommunityChestReward, 0u);
  EXPECT_TRUE(data().GetPendingRewards().Sets.empty());
}

}  // namespace
}  // namespace chesttest

// The community chest from landing to payment next to the local backend:
// landings on the three chest tiles fill the chest, the countdown runs out in
// game time, taps by name open it, the mini-game plays to its reward screen
// and the board comes back; the cash and the crowns are paid once and the
// backend keeps the helpers.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/UiSystem.h"
#include "game/board/Board/DiceManager.h"
#include "game/core/Data/FriendJsonData.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/Features/Ui/IUiNoticePanel.h"
#include "game/core/GamePlay/Management/SceneType.h"
#include "game/social/CommunityChest/CommunityChestController.h"
#include "game/social/CommunityChest/CommunityChestInBoard.h"
#include "game/social/CommunityChest/CommunityChestSceneView.h"
#include "game/social/Friends/FriendsController.h"
#include "game/social/Friends/FriendsModel.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumView.h"
#include "game/ui/Notice/NoticeManager.h"
#include "tests/game/tournaments/TournamentPremium/PremiumWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace chesttest {
namespace {

constexpr const char* kReportPath = "/v0/events/community-chest/set-friends";

class CommunityChestPlayTest : public premiumtest::PremiumWorld {
 protected:
  // The UI and event systems, so taps reach the widgets as a player's do.
  void SetUp() override {
    PremiumWorld::SetUp();
    ui_ = engine().Adopt(std::make_unique<engine::ui::UiSystem>(engine(), nullptr));
    engine().Adopt(std::make_unique<engine::EventSystem>(engine(), ui_));
  }
  // Taps the named button once it can be tapped (a pointer down and up at it).
  bool Tap(const std::string& name, double seconds = 30) {
    std::optional<engine::Vector2> at;
    if (!AwaitReal([&] { return (at = engine::ui::FindTapTarget(*ui_, name)).has_value(); },
                   seconds))
      return false;
    for (auto type : {engine::InputEventType::PointerDown, engine::InputEventType::PointerUp}) {
      engine::InputEvent e;
      e.type = type;
      e.x = at->x;
      e.y = at->y;
      engine().input().Push(e);
      Frame();
    }
    return true;
  }
  // Rolls `faces` and waits for the turn to come back.
  bool RollAndSettle(std::pair<int, int> faces, int tile) {
    auto& dice = *dynamic_cast<game::DiceManager*>(hub()->diceManager);
    dice.SetRollNumber1(faces.first);
    dice.SetRollNumber2(faces.second);
    hub()->RollDice();
    return AwaitReal(
        [this, tile] { return data().GetCharacterTileIndex() == tile && hub()->canRollAgain; });
  }
  game::CommunityChestController& chest() {
    return *dynamic_cast<game::CommunityChestController*>(hub()->communityChestController);
  }
  game::CommunityChestJsonData& doc() { return *chest()._model->DataJson; }
  game::RewardManager& panel() { return *testsupport::FindRewardPanel(); }
  engine::ui::UiSystem* ui_ = nullptr;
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

std::string OpenPanels() {
  std::string names;
  if (auto* hub = game::GameManager::instance(); hub && hub->panelManager)
    for (const std::string& name : hub->panelManager->ActivePanelNames()) names += name + " ";
  return names;
}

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
  // The chest's tutorial is behind the player; the claim time comes after
  // the landings, in game time.
  doc().FinishedTutorial = true;
  doc().CommunityChestClaimTime = data().Clock().Now().AddSeconds(120);
  chest().ActivateCommunityChest();
  ASSERT_FALSE(chest().boardChest->lastStatus);

  // Round the board over the three chest tiles (2, 17, 33) with the dice
  // multiplier raised on the way: each landing fills the chest by the tile's
  // reward times the multiplier of its roll, until all three are in.
  struct Roll {
    std::pair<int, int> faces;
    int tile;
    int multiplier;
  };
  const std::vector<Roll> walk = {{{1, 1}, 2, 1},  {{3, 5}, 10, 1}, {{3, 4}, 17, 2},
                                  {{1, 2}, 20, 1}, {{3, 5}, 28, 1}, {{2, 3}, 33, 3}};
  data().SetTotalDice(std::max(data().GetTotalDice(), 50));
  uint64_t jackpot = chest().TotalRewardSoFar(), tileReward = 0;
  int counted = 0;
  for (const Roll& roll : walk) {
    SCOPED_TRACE("to tile " + std::to_string(roll.tile));
    data().SetGameMultiplier(roll.multiplier);
    ASSERT_TRUE(RollAndSettle(roll.faces, roll.tile));
    if (roll.tile != 2 && roll.tile != 17 && roll.tile != 33) {
      EXPECT_EQ(chest().TotalRewardSoFar(), jackpot) << "other tiles leave the chest as it is";
      continue;
    }
    counted += roll.multiplier;
    EXPECT_EQ(doc().CommunityTilesCount, counted) << "a landing counts its roll's multiplier";
    const uint64_t added = chest().TotalRewardSoFar() - jackpot;
    if (tileReward == 0) tileReward = added;
    EXPECT_GT(added, 0u) << "each landing fills the chest";
    EXPECT_EQ(added, tileReward * uint64_t(roll.multiplier));
    jackpot = chest().TotalRewardSoFar();
  }
  data().SetGameMultiplier(1);
  ASSERT_EQ(counted, 6);
  ASSERT_FALSE(chest().boardChest->lastStatus) << "not before its claim time";

  // The countdown runs out in game time and shows the open button.
  const double wait = double((doc().CommunityChestClaimTime - data().Clock().Now()).ticks) /
                          double(engine::TimeSpan::TicksPerSecond) +
                      1;
  ASSERT_GT(wait, 1);
  RunFor(wait);
  ASSERT_TRUE(chest().boardChest->lastStatus);
  const uint64_t money = data().GetTotalMoney();
  const int crownsBefore = relay_->Count(premiumtest::kChestPath);
  data().SetTestCommunityChestProgress(4);  // every friend, to the last step
  // The popups of this start (the contest's standings, a notice) go first.
  ASSERT_TRUE(AwaitReal(
      [&] {
        if (contest.IsShown() && !contest.IsClosing()) contest.ClosePanel();
        game::NoticeManager* n = game::IUiNoticePanel::Current().noticeManager();
        if (n && n->IsShown()) n->ButtonOk->onClick.Invoke();
        return !hub()->IsAnyPanelOpen();
      },
      30))
      << "still open: " << OpenPanels();
  ASSERT_TRUE(Tap("CommunityChestOpenBtn"));
  ASSERT_TRUE(AwaitReal([this] { return StartClickable(); }, 30));
  EXPECT_EQ(chest().baseRewardAmount, jackpot) << "the chest opens with what the landings put in";
  const uint64_t base = chest().baseRewardAmount;
  EXPECT_GT(base, 0u);

  // Presses of the start button until the key ends the game; the step
  // rewards' panel is collected by its button.
  for (int guard = 0; guard < 10 && !RewardScreenShown(); ++guard) {
    ASSERT_TRUE(Tap("CommunityChestStartBtn"));
    ASSERT_TRUE(AwaitReal(
        [&] {
          if (testsupport::PanelShown(panel()) && !testsupport::ShowPlaying(panel()) &&
              !testsupport::ClaimPlaying(panel()) && testsupport::CollectInteractable(panel()))
            Tap("collectBtn", 1);
          return StartClickable() || RewardScreenShown();
        },
        60));
  }
  ASSERT_TRUE(RewardScreenShown());
  ASSERT_TRUE(Tap("CommunityChestCollectBtn"));
  ASSERT_TRUE(AwaitReal([this] {
    return hub()->ActiveScene() == game::SceneType::Board && hub()->canRollAgain &&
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

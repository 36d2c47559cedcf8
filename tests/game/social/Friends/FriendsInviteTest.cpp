// Invites in the running game: the milestone bar's fill, the newcomers of a
// pull (saved at once, a panel each, then the invite panel whose bar pays
// the milestones crossed in one reward panel), the code entry and the big
// reward read from the milestone table.

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/Data/FriendJsonData.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/social/Friends/EnterInviteCodePanelView.h"
#include "game/social/Friends/FriendsController.h"
#include "game/social/Friends/InviteFriendPanelView.h"
#include "game/social/Friends/NewFriendPanelView.h"
#include "game/ui/Hub/UiManager.h"
#include "platform/share/ShareSheet.h"
#include "tests/support/GameWorld.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/VevivedivRecorder.h"

namespace gametest {
namespace {

namespace config = game::config;
using game::InviteFriendPanelView;

// Invites are played through the real panels with a milestone table of three rows, at 1, 2 and 4
// invited friends, so payouts and bar positions are known numbers. A newcomer is first stored in
// the document's PendingInvitees; FriendsInvitedCount rises and the list empties only when the
// invite panel's animation reaches the grant. Tests that need no newcomers set the count or the
// code in the document directly and then read the panel's texts or the recorded share request.
config::BotFriendDataSO::InviteReward Milestone(int count, config::RewardList rewards) {
  return {count, std::move(rewards)};
}

class FriendsInviteTest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    // The recording event path is in place before the game registers its own.
    sdk_ = std::make_unique<testsupport::VevivedivRecorder>();
    StartGame();
    config_ = *data().botFriendDataSO;
    config_.inviteRewards = {
        Milestone(1, {config::Reward(config::DiceReward{50})}),
        Milestone(2, {config::Reward(config::PowerUpReward{config::PowerUpType::RollMatch, 15})}),
        Milestone(4,
                  {config::Reward(config::DiceReward{300}),
                   config::Reward(config::PowerUpReward{config::PowerUpType::CashGrab, 30}),
                   config::Reward(config::LiveOpsReward{5, config::LiveOpsRewardType::Premium})}),
    };
    // The model reads the milestones through this pointer, so it has to be set before a panel is
    // opened or a reward granted.
    friends()._model->botFriendDataSO = &config_;
  }
  game::FriendsController& friends() {
    return *dynamic_cast<game::FriendsController*>(hub()->friendsController);
  }
  game::FriendJsonData& doc() { return *friends()._model->DataJson; }
  game::RewardManager& rewardPanel() { return *testsupport::AsRewardPanel(ui().rewardManager()); }
  // The device id has a fixed prefix, so one search for "device-of-" finds any newcomer's id in
  // the recorded events.
  static game::NewFriendData Newcomer(const std::string& name) {
    game::NewFriendData n;
    n.userName = name;
    n.deviceUniqueId = "device-of-" + name;
    return n;
  }

  void TearDown() override {
    // Taken down in the reverse of SetUp: the recorder was made after the world's own setup, so it
    // goes first.
    sdk_.reset();
    GameWorld::TearDown();
  }

  config::BotFriendDataSO config_;
  std::unique_ptr<testsupport::VevivedivRecorder> sdk_;
};

TEST(InviteFill, EachMilestoneOwnsAnEqualShareOfSeventyPercentAndTheLastFillsTheBar) {
  const std::vector<int> m{1, 3, 5, 10};
  // Four milestones share 0.7, so each owns 0.175, filled evenly between its neighbours. For 7
  // friends, three are reached (0.525) and 2 of the 5 steps from 5 to 10 add 0.07, giving 0.595.
  // At 10 the bar jumps from that scale to 1.
  const std::pair<int, float> cases[] = {
      {0, 0.0f},   {1, 0.175f}, {2, 0.2625f}, {3, 0.35f}, {5, 0.525f},
      {7, 0.595f}, {9, 0.665f}, {10, 1.0f},   {11, 1.0f},
  };
  for (const auto& [token, fill] : cases)
    EXPECT_NEAR(InviteFriendPanelView::GetFillAmount(token, m, 0.7f), fill, 1e-5) << token;
  // An empty table gives an empty bar, so there is no division by the number of milestones.
  EXPECT_EQ(InviteFriendPanelView::GetFillAmount(3, {}, 0.7f), 0.0f);
}

TEST_F(FriendsInviteTest, TwoNewcomersCrossingTwoMilestonesShowTwoPanelsThenOneRewardPanel) {
  friends().ReceiveNewcomers({Newcomer("سارا"), Newcomer("Ali")});
  // Saved at once, before any panel: a kill now loses nothing.
  ASSERT_EQ(doc().PendingInvitees.size(), 2u);
  // The count stays at 0 while the newcomers are pending, so a later start can still show them and
  // pay for them.
  EXPECT_EQ(doc().FriendsInvitedCount, 0);
  EXPECT_TRUE(doc().HasNewTimeline);
  friends().ShowPendingNewcomers();
  // The newcomers are reported, but never by another player's device id.
  RunFor(0.5);
  int reported = 0;
  // Every recorded event is searched, not just the two about newcomers, as an id could leak
  // through any of them.
  for (const auto& event : sdk_->Events()) {
    if (event.name().find("InvitedANewUser") != std::string::npos) ++reported;
    EXPECT_EQ(event.body.dump().find("device-of-"), std::string::npos) << event.name();
    EXPECT_EQ(event.body.dump().find("DeviceId"), std::string::npos) << event.name();
  }
  EXPECT_EQ(reported, 2);

  game::NewFriendPanelView& newFriend = *friends().newFriendPanel;
  ASSERT_TRUE(RunUntil([&] { return newFriend.IsShown(); }, 10));
  EXPECT_EQ(newFriend.friendNameTxt->text(), "سارا");
  EXPECT_EQ(newFriend.friendDescriptionTxt->text(),
            "با سارا دوست شدی!\r\nبا هم بازی کردن همیشه بیشتر حال میده!");
  Script("0.2 tap NewFriendOkBtn\n");
  // Both newcomers use the same panel object, so being shown is not enough; the name tells the
  // second showing from the first.
  ASSERT_TRUE(RunUntil(
      [&] { return newFriend.IsShown() && newFriend.friendNameTxt->text() == "Ali"; }, 10));
  Script("0.2 tap NewFriendOkBtn\n");
  game::InviteFriendPanelView& invite = *friends().invitePanel;
  ASSERT_TRUE(RunUntil([&] { return invite.IsShown(); }, 10));
  // The bar starts at the old count; the grant waits for its animation.
  EXPECT_EQ(invite.howManyPersonInvitedText->text(), "4/0");
  EXPECT_EQ(doc().FriendsInvitedCount, 0);
  // The pending reward set is the sign that the grant has run, so the count and the list are
  // checked after it.
  ASSERT_TRUE(RunUntil([&] { return !data().GetPendingRewards().Sets.empty(); }, 10));
  EXPECT_EQ(doc().FriendsInvitedCount, 2);
  EXPECT_TRUE(doc().PendingInvitees.empty());
  const auto sets = data().GetPendingRewards().Sets;
  // Going from 0 to 2 crosses the milestones at 1 and 2, and their rewards are joined in one set:
  // 50 dice, then the power-up.
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].Reason, "InviteReward");
  ASSERT_EQ(sets[0].Items.size(), 2u);
  EXPECT_EQ(sets[0].Items[0].ItemType, "Dice");
  EXPECT_EQ(sets[0].Items[0].DiceAmount, 50);
  EXPECT_EQ(sets[0].Items[1].ItemType, "Powerup");
  // Two of the three milestones' shares of 70 %.
  EXPECT_NEAR(invite.progressBarFill->fillAmount, 0.7f * 2 / 3, 1e-4);
  // A second activation finds nothing left to count.
  friends().GiveInviteReward(2);
  RunFor(3);
  EXPECT_EQ(doc().FriendsInvitedCount, 2);
}

TEST_F(FriendsInviteTest, TheBigRewardAndTheRequiredTotalComeFromTheLastMilestone) {
  game::InviteFriendPanelView& invite = *friends().invitePanel;
  // One below the last milestone, exactly on it, and beyond it. The shown count is not capped, so
  // 11 friends read "4/11".
  const std::pair<int, bool> cases[] = {{3, false}, {4, true}, {11, true}};
  for (const auto& [count, got] : cases) {
    doc().FriendsInvitedCount = count;
    // The panel is opened again for each count, because it works out its texts and the big reward
    // flag on opening.
    friends().OpenInvitePanel();
    EXPECT_EQ(invite.gotBigReward, got) << count;
    EXPECT_EQ(invite.howManyPersonInvitedText->text(), "4/" + std::to_string(count));
  }
  EXPECT_EQ(invite.bigRewardDiceText->text(), "300 تاس");
  EXPECT_EQ(invite.bigRewardPowerupText->text(), "30 دقیقه");
  // The offer from elsewhere stops once every milestone is reached.
  doc().FriendsInvitedCount = 4;
  friends().InviteFriendsPanelFromAnotherPlace();
  // The panel is still open from the loop above. Closing it after the offer means that a panel
  // wrongly queued by the offer would appear during the next second.
  invite.ClosePanel();
  RunFor(1);
  EXPECT_FALSE(invite.IsShown());
  doc().FriendsInvitedCount = 3;
  friends().InviteFriendsPanelFromAnotherPlace();
  EXPECT_TRUE(RunUntil([&] { return invite.IsShown(); }, 5));
}

TEST_F(FriendsInviteTest, ACodeOfOneCharacterIsIgnoredAndTwoAreSubmitted) {
  game::EnterInviteCodePanelView& entry = *friends().enterInviteCodePanel;
  std::vector<std::string> submitted;
  // Replacing the action keeps the entry panel apart from the controller, so no request is started
  // by the accepted codes.
  entry.submitAction = [&](const std::string& code) { submitted.push_back(code); };
  // Length is counted in characters, not bytes: the single Persian letter takes two bytes in UTF-8
  // and is still refused, while the two-letter word passes.
  for (const char* typed : {"", "A", "ب", "AB", "کد"}) {
    entry.inviteCodeInputField->SetText(typed);
    entry.SubmitOnClick();
  }
  EXPECT_EQ(submitted, (std::vector<std::string>{"AB", "کد"}));
  // The controller's own check: nothing starts for one character.
  friends().SubmitFriendInviteCodeBtn("Z");
  RunFor(1);
  EXPECT_FALSE(LogContains("Confirm Invite Code"));
}

TEST_F(FriendsInviteTest, AShareCarriesTheTextTheCodeTheLinkAndThePictureIntoTheDataFolder) {
  doc().InviteCode = "K7Q2";
  friends().ShareInviteCodeBtn(false);
  const auto& shared = process_->services().share->Shared();
  ASSERT_EQ(shared.size(), 1u);
  const platform::ShareRequest& share = shared.back();
  EXPECT_EQ(share.title, "لینک دعوت");
  // The code stands inside the text and the link follows it, so the message is complete even where
  // the separate url field is not shown.
  EXPECT_EQ(share.text,
            "همه دارن بازی میکنن، فقط تو نیستی! 😮 بیا زودتر وارد شو تا رقابت رو از دست ندیم . "
            "کد دعوتت : K7Q2\nلینک دانلود:" +
                friends().GetDownloadLink());
  EXPECT_EQ(share.url, friends().GetDownloadLink());
  EXPECT_EQ(std::filesystem::path(share.filePath).filename(), "Image.png");
  // The share request carries a path, not the picture itself, so the file has to be on disk by the
  // time the request is made.
  EXPECT_TRUE(std::filesystem::exists(share.filePath));
  EXPECT_TRUE(std::filesystem::exists(dataDir() / "Share" / "Share.txt"));
}

}  // namespace
}  // namespace gametest

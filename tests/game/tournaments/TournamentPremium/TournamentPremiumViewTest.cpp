// The premium contest's panel: opened from the icon after the queued crowns
// went out (and with a note when one was refused), the standings of the
// local backend with the player's true rank, a row pool and a podium, the
// real prizes of the first places once their names arrived, and names shown
// as the text they are.

#include <gtest/gtest.h>

#include "engine/text/InlineIconPictures.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardController.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardViewPanel.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumBadges.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumView.h"
#include "game/ui/Badges/TournamentPremiumCrownReward.h"
#include "game/ui/Pictures/InlineIcons.h"
#include "game/ui/Pictures/PictureBook.h"
#include "game/ui/Pictures/SpriteKey.h"
#include "tests/game/tournaments/TournamentPremium/PremiumWorld.h"

namespace premiumtest {
namespace {

using game::TournamentPremiumView;

// Builds a list of the given length. playerAt is the player's index in it, or -1 for a player who
// is not listed, and rank is set apart from the list so that the two can disagree.
game::TournamentLeaderBoardData Standings(int listed, int playerAt, int rank) {
  game::TournamentLeaderBoardData data;
  data.current.rank = rank;
  data.current.tokenAmount = 3;
  data.top100.emplace();
  for (int i = 0; i < listed; ++i) {
    game::LeaderboardUserData e;
    // "me" is the user id that the rows test saves for the player; this match is how the view
    // finds the own row.
    e.userId = i == playerAt ? "me" : "u" + std::to_string(i);
    e.userName = "بازیکن " + std::to_string(i);
    // Scores fall by one per row from 500, so the list is already in rank order.
    e.tokenAmount = 500 - i;
    data.top100->push_back(e);
  }
  return data;
}

class PremiumViewTest : public PremiumWorld {
 protected:
  TournamentPremiumView& view() { return *premium()._viewPanel; }
  // A panel that is closing still counts as shown, so this waits for one that is open to stay.
  bool AwaitOpen() {
    return AwaitReal([&] { return view().IsShown() && !view().IsClosing(); });
  }
};

TEST_F(PremiumViewTest, TheIconOpensTheBackendsStandingsWithTheTrueRank) {
  StartServers();
  BootPlayer();
  // The contest's own popup first: its standings, shown by themselves once.
  ASSERT_TRUE(AwaitReal([&] { return pdoc().SeenPopup; }));
  ASSERT_TRUE(AwaitOpen());
  EXPECT_TRUE(view().panel->activeSelf());
  EXPECT_GT(view().shownRows.size(), 1u);
  view().ClosePanel();
  // The same check that can bring up the popup runs again, and the two seconds give it time to
  // show if the seen mark were ignored.
  premium().CheckForTournament();
  RunFor(2);
  EXPECT_FALSE(view().IsShown()) << "once per contest";
  premium().SendShopPurchaseCrownToken(45000);  // 3 crowns
  // The purchase is sent in the background; waiting here makes sure that the backend has the
  // crowns before the icon is tapped.
  ASSERT_TRUE(AwaitQuiet());

  icon().iconButton->onClick.Invoke();
  ASSERT_TRUE(AwaitOpen());
  ASSERT_TRUE(AwaitQuiet());
  EXPECT_TRUE(view().panel->activeSelf());
  // The own row is found by its flag and not by a position, because the bots' scores decide where
  // it stands.
  const auto own = std::find_if(view().shownRows.begin(), view().shownRows.end(),
                                [](auto& r) { return r.IsPlayer; });
  ASSERT_NE(own, view().shownRows.end());
  EXPECT_EQ(own->Score, 3) << "the backend's crowns of the player";
  EXPECT_GT(view().shownRows.size(), 1u) << "the backend's bots";
  // An empty status is the counterpart of the pending note that the next test expects after a
  // failed run.
  EXPECT_EQ(view().statusText->text(), "");
  // The prize names arrived: a first-three prize opens its popup.
  ASSERT_TRUE(premium()._premiumTournamentRewards.has_value());
  // Row, button and prize name share one index, so the first row must open the first name.
  view().ranksElemans[0].realRewardButton->onClick.Invoke();
  ASSERT_TRUE(AwaitReal([&] { return premium().rewardInfoPanel->IsShown(); }));
  EXPECT_EQ(premium().rewardInfoPanel->rewardName->text(),
            premium()._premiumTournamentRewards->at(0));
}

TEST_F(PremiumViewTest, ARefusedCrownStillOpensThePanelSayingTheCrownsArePending) {
  StartServers();
  BootPlayer();
  ASSERT_TRUE(AwaitReal([&] { return pdoc().SeenPopup; }));
  if (notice().IsShown()) notice().ButtonOk->onClick.Invoke();
  // The notice has to be gone, so that what opens after the tap is the icon's doing.
  ASSERT_TRUE(AwaitReal([&] { return !notice().IsShown(); }));
  process_->services().device->SetNetworkReachable(false);  // queued only
  premium().SendShopPurchaseCrownToken(15000);
  process_->services().device->SetNetworkReachable(true);
  // A 403 with the backend's reason is a definitive refusal: the run started by the tap ends as
  // failed without a second attempt.
  relay_->FailNext(
      kShopPath, 1, 403,
      nlohmann::json{
          {"succeed", false}, {"data", nullptr}, {"contract", {{"message", "امضا نامعتبر است."}}}}
          .dump());
  icon().iconButton->onClick.Invoke();
  // A failed run must not block the panel; the player still gets the standings, with the note in
  // the status line.
  ASSERT_TRUE(AwaitOpen());
  EXPECT_TRUE(view().panel->activeSelf());
  EXPECT_EQ(view().statusText->text(), game::TournamentPremiumController::kCrownsPending);
}

TEST_F(PremiumViewTest, RowsPodiumAndPrizesFollowTheStandings) {
  // No servers are started: the rows come straight from SetLeaderboardPanel. The usual player
  // settings are applied first and the user id is added to them.
  Boot([](platform::PlayerPrefs& p) {
    Player()(p);
    p.SetString("ServerUserId", "me");
  });
  game::TournamentPremiumController& c = premium();
  struct Case {
    const char* name;
    game::TournamentLeaderBoardData data;
    std::size_t rows;
    int shownRank;
    std::size_t ownAt;
    std::size_t podium;
  };
  // An unlisted player gets one extra row at the end: 100 listed make 101 rows with the own one at
  // index 100, though it shows rank 250. A listed player adds none. With one listed player there
  // are two rows, so only two podium places fill.
  const std::vector<Case> cases = {
      {"rank 250 outside the top 100", Standings(100, -1, 250), 101, 250, 100, 3},
      {"listed third", Standings(12, 2, 3), 12, 3, 2, 3},
      {"rank 40 outside a list of 12", Standings(12, -1, 40), 13, 40, 12, 3},
      {"two rows", Standings(1, -1, 2), 2, 2, 1, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.SetLeaderboardPanel(k.data);
    EXPECT_EQ(view().shownPlayerRank, k.shownRank);
    // The cases go from 101 rows to 12, 13 and 2, so the pool has to shrink as well as grow; rows
    // left from the case before would show up here.
    ASSERT_EQ(view().ranksElemans.size(), k.rows) << "the pool fits the rows";
    // Counts the objects under the list itself, which catches rows dropped from the pool but left
    // in the scene.
    EXPECT_EQ(view().rowsList->content->gameObject().transform().childCount(), int(k.rows));
    EXPECT_TRUE(view().shownRows[k.ownAt].IsPlayer);
    EXPECT_TRUE(view().myRankShown);
    EXPECT_EQ(view().myRank.rankNumText->text(), std::to_string(k.shownRank));
    std::size_t shown = 0;
    // Adds each place's active state as 0 or 1.
    for (const auto& place : view().topRankEleman) shown += place.root->activeSelf();
    EXPECT_EQ(shown, k.podium);
    // Prize buttons for the first three places only.
    EXPECT_TRUE(view().ranksElemans[0].realRewardButton->gameObject().activeSelf());
    // Index 3 is the fourth place and exists only in the longer lists; the case with two rows has
    // to skip it.
    if (k.rows > 3) {
      EXPECT_FALSE(view().ranksElemans[3].realRewardButton->gameObject().activeSelf());
    }
  }
  // Listed third: rank 3 and an active prize button on the own row.
  c.SetLeaderboardPanel(Standings(12, 2, 3));
  EXPECT_EQ(view().ranksElemans[2].rankNumText->text(), "3");
  EXPECT_TRUE(view().ranksElemans[2].realRewardButton->interactable());
  EXPECT_FALSE(view().ranksElemans[2].inviteButton->gameObject().activeSelf());
  // The collect button belongs to a finished contest and stays hidden in running standings.
  EXPECT_EQ(view().CollectButton->gameObject().activeSelf(), false);

  // Before the names arrived a prize tap does nothing; afterwards it shows the popup.
  c._premiumTournamentRewards.reset();
  view().ranksElemans[0].realRewardButton->onClick.Invoke();
  // Gives a popup time to open, so the check after it is not passed merely by looking too early.
  RunFor(1);
  EXPECT_FALSE(c.rewardInfoPanel->IsShown());
  c._premiumTournamentRewards = std::vector<std::string>{"جایزه اول", "جایزه دوم"};
  // The second row's button must give the second name; a button that always took the first would
  // have passed with row 0.
  view().ranksElemans[1].realRewardButton->onClick.Invoke();
  ASSERT_TRUE(AwaitReal([&] { return c.rewardInfoPanel->IsShown(); }));
  EXPECT_EQ(c.rewardInfoPanel->rewardName->text(), "جایزه دوم");
}

TEST_F(PremiumViewTest, ANameHoldingMarkupIsShownAsText) {
  Boot(Player());
  game::TournamentLeaderBoardData data = Standings(2, -1, 9);
  const std::string name = "<color=#FF0000>مدیر</color><sprite=1>";
  (*data.top100)[0].userName = name;
  premium().SetLeaderboardPanel(data);
  // The same name appears both in the list and on the podium, and each text has its own style, so
  // both are checked.
  for (engine::ui::Text* text :
       {view().ranksElemans[0].nameText, view().topRankEleman[0].nameText}) {
    EXPECT_EQ(text->text(), name);
    // The string comparison alone proves little, since a text keeps its tags either way. Plain
    // markup is what makes them appear as characters and not as colour or icon.
    EXPECT_EQ(text->style->markup, engine::text::Markup::Plain);
  }
  // The crowns beside it use the crown sprite.
  EXPECT_EQ(view().topRankEleman[0].crownText->text(), "<Sprite=0> 500");
  // The crown count is written by the game and needs its tag drawn, so it is rich text where the
  // name beside it is plain.
  EXPECT_EQ(view().topRankEleman[0].crownText->style->markup, engine::text::Markup::Rich);
  EXPECT_EQ(view().topRankEleman[0].crownText->style->iconSet, game::kCrownIconSet)
      << "the podium's <Sprite=0> is the crown";
}

TEST_F(PremiumViewTest, BeforeTheFourthCityTheIconShowsTheNotReadyView) {
  // City 2 is the third city, one short of taking part.
  Boot(Player(2));
  RunFor(1);
  premium().ClickOnIconButton();
  ASSERT_TRUE(AwaitOpen());
  EXPECT_TRUE(view().notReadyPanel->activeSelf());
  EXPECT_FALSE(view().panel->activeSelf());
  EXPECT_EQ(view().notReadyPanelText->text(), game::TournamentPremiumController::kSoonText);
  // The not-ready view has a button of its own, which must close the whole panel.
  view().notReadyButton->onClick.Invoke();
  ASSERT_TRUE(AwaitReal([&] { return !view().IsShown(); }));
}

TEST_F(PremiumViewTest, ThePanelCountsDownLiveAndTheInfoPageOpensFromIt) {
  StartServers();
  ContestEndsIn("premium-soon", 300);  // minutes and seconds: each second shows
  BootPlayer();
  ASSERT_TRUE(premium().TournamentIsRunning);
  const std::string prefix = game::TournamentPremiumController::kRemainingTime;
  // Finding the prefix at position 0 means the text starts with it; this waits until the first
  // countdown text has been written.
  ASSERT_TRUE(AwaitReal([&] { return view().timerText->text().rfind(prefix, 0) == 0; }));
  const std::string first = view().timerText->text();
  RunFor(2);
  const std::string later = view().timerText->text();
  EXPECT_EQ(later.rfind(prefix, 0), 0u) << later;
  EXPECT_NE(later, first) << "it counts down";
  // The other two timers show the same time without the leading words. No frame runs between these
  // readings, so they have to match exactly.
  EXPECT_EQ(view().notReadyTimerText->text(), later.substr(prefix.size()));
  EXPECT_EQ(icon().timerText->text(), later.substr(prefix.size()));

  ASSERT_NE(premium().infoPanel, nullptr);
  EXPECT_EQ(view().infoButton->gameObject().name(), "BtnPremiumInfo");
  view().infoButton->onClick.Invoke();
  ASSERT_TRUE(AwaitReal([&] { return premium().infoPanel->IsShown(); }));
  EXPECT_FALSE(premium().infoPanel->infoText->text().empty());
}

// The same marks are checked twice, first while the player takes part and then after that ends, so
// the pointers taken here are used again at the end.
TEST_F(PremiumViewTest, CrownMarksShowOnlyWhileThePlayerTakesPart) {
  StartServers();
  BootPlayer();
  ASSERT_TRUE(premium().IsActive());
  // The small crown on the shop button.
  ASSERT_FALSE(premium().crownIcons.empty());
  engine::GameObject* small = premium().crownIcons.front();
  EXPECT_EQ(small->name(), "TournamentPremiumSmallIcon");
  EXPECT_TRUE(small->activeSelf());
  // It shows the crown's picture, not a word.
  engine::Transform* crownPicture = small->transform().Find("Crown");
  ASSERT_NE(crownPicture, nullptr);
  auto* crownImage = crownPicture->gameObject().GetComponent<engine::ui::Image>();
  ASSERT_NE(crownImage, nullptr);
  // The key alone could name a picture that was not found, so the checks below also ask for a
  // sprite with a texture.
  EXPECT_EQ(game::SpriteKeyOf(crownImage), "hud/crown");
  ASSERT_TRUE(crownImage->sprite.get().has_value()) << "a picture of the atlas, not a colour";
  EXPECT_NE(crownImage->sprite->texture, nullptr);
  EXPECT_EQ(crownPicture->gameObject().GetComponent<engine::ui::Text>(), nullptr);

  // The crown badge of a daily leaderboard place that pays crowns.
  auto* daily =
      dynamic_cast<game::TournamentLeaderboardController*>(hub()->tournamentLeaderboardController);
  ASSERT_NE(daily, nullptr);
  ASSERT_NE(daily->_viewPanel, nullptr);
  // The two rows differ in the seventh argument, the crowns a place pays: "5" brings up the badge
  // and an empty text leaves it hidden.
  const game::TournamentLeaderBoardUserView crowned(-1, "a", {}, 10, "", "", "5", -1, -1, false, 0,
                                                    "", {});
  const game::TournamentLeaderBoardUserView plain(-1, "b", {}, 9, "", "", "", -1, -1, false, 0, "",
                                                  {});
  // Kept as a function because the same rows are filled in again once the player has dropped out,
  // which leaves that as the only difference.
  auto fill = [&] {
    daily->_viewPanel->SetPanelLeaderBoard("آزمون", {crowned, plain}, 9, 8, {}, {});
  };
  fill();
  game::TournamentPremiumCrownReward* badge = daily->_viewPanel->ranksElemans[0].crownReward;
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->gameObject().activeSelf());
  EXPECT_EQ(badge->numToAddText->text(), "<sprite=0> + 5");
  EXPECT_EQ(badge->numToAddText->style->markup, engine::text::Markup::Rich);
  // Its <sprite=0> draws the crown; the other texts' draws the coin.
  const engine::RgbaImage* icon =
      engine::text::InlineIconPicture(badge->numToAddText->style->iconSet, 0);
  ASSERT_NE(icon, nullptr);
  // Compares the pixels. The same tag number gives the crown in the badge's icon set and the coin
  // in the default one, so a lost icon set would show coins here.
  EXPECT_EQ(*icon, game::PictureBook::Shared().Pixels("hud/crown"));
  EXPECT_NE(*icon, *engine::text::InlineIconPicture(0));
  EXPECT_EQ(*engine::text::InlineIconPicture(0), game::PictureBook::Shared().Pixels("hud/coin"));
  EXPECT_FALSE(daily->_viewPanel->ranksElemans[1].crownReward->gameObject().activeSelf());
  badge->GetReward();
  // 0.9 of half the duration is 45 percent of the animation, just short of its middle, where the
  // badge is still enlarged.
  RunFor(game::TournamentPremiumCrownReward::kGetRewardSeconds / 2 * 0.9);
  EXPECT_GT(badge->gameObject().transform().localScale->x, 1.0f) << "the badge pops";
  RunFor(1);
  // The scale has to return to exactly its normal size, or the badge would stay enlarged after the
  // reward.
  EXPECT_FLOAT_EQ(badge->gameObject().transform().localScale->x, 1.0f);

  // The contest stops for the player: the marks hide, the badge keeps its count.
  pdoc().GotServerData = false;
  // Without the server's data the player no longer takes part, although nothing has been hidden
  // yet; DisableTournament does that for the small crown.
  ASSERT_FALSE(premium().IsActive());
  premium().DisableTournament();
  EXPECT_FALSE(small->activeSelf());
  // The row still pays 5 crowns, so the badge hides because of the player's state and not because
  // of the row.
  fill();
  EXPECT_FALSE(badge->gameObject().activeSelf());
  EXPECT_EQ(badge->numToAddText->text(), "<sprite=0> + 5");
}

}  // namespace
}  // namespace premiumtest

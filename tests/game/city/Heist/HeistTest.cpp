// The heist: the shuffled reveal order decides the win whatever box is
// pressed, the amounts are computed in single precision and rounded, the
// reward panel shows and pays the amount times the dice multiplier once, the
// win forgets what was drawn for the heist, and the turn comes back.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/image/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/board/Board/DiceManager.h"
#include "game/board/BoardCharacters/CharacterReaction.h"
#include "game/city/Raids/RaidRewardRecord.h"
#include "game/core/Data/FriendJsonData.h"
#include "game/core/Features/City/HeistItemType.h"
#include "game/core/GamePlay/Management/SceneController.h"
#include "game/core/config/RivalsDataSO.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "tests/game/city/Heist/HeistWorld.h"

namespace citytest {
namespace {

using game::HeistManager;
using Kind = game::HeistItemType;

TEST(HeistAmountTest, AmountsAreRoundedDownByTheirDigitCount) {
  const std::pair<uint64_t, uint64_t> rounded[] = {{12'345, 12'000}, {5'678, 5'600},   {987, 980},
                                                   {9, 0},           {10'000, 10'000}, {0, 0}};
  for (auto [amount, expected] : rounded)
    EXPECT_EQ(HeistManager::RoundHeistAmount(amount), expected) << amount;
  EXPECT_EQ(HeistManager::KindAmount(1000.0f, 2.5f), 2500u);
  EXPECT_EQ(HeistManager::KindAmount(8000.0f, 0.5f), 4000u);
}

TEST(HeistAmountTest, TheAmountIsComputedInSinglePrecisionAndLosesDigitsAbove2To24) {
  // 99,999,999 has no single-precision form: it becomes 100,000,000, where an
  // exact computation would round down to 99,999,000.
  const uint64_t base = 99'999'999;
  EXPECT_EQ(HeistManager::KindAmount(static_cast<float>(base), 1.0f), 100'000'000u);
  EXPECT_EQ(HeistManager::RoundHeistAmount(base), 99'999'000u);
  // Below 2^24 every integer is exact.
  EXPECT_EQ(HeistManager::KindAmount(static_cast<float>(16'777'215), 1.0f), 16'777'000u);
}

class HeistTest : public HeistWorld {};

TEST_F(HeistTest, TheDiamondOfABaseOf1000TimesDice3Pays7500OnceAndTheNextHeistDrawsAnew) {
  StartHeistGame(100, 3);
  UseBank(1000);
  ASSERT_TRUE(EnterHeist());
  HeistManager& h = *heist();
  EXPECT_EQ(h.diamondHeist, 2500u);
  EXPECT_EQ(h.cashHeist, 1000u);
  EXPECT_EQ(h.silverHeist, 500u);
  EXPECT_EQ(h.multiPlierNumber, 3);
  // The prize counted up to the diamond times the dice; the badge shows 3.
  EXPECT_EQ(h.diamondLabel->text(), "500,7<sprite=1>");
  EXPECT_TRUE(h.multiplierBadge->activeSelf());
  EXPECT_EQ(h.multiplierText->text(), "3");
  const std::string rival = h.rivalLabel->text();
  EXPECT_EQ(rival.rfind("بانک ", 0), 0u) << rival;
  ASSERT_TRUE(data().Prefs().HasKey("HeistRivalIndex"));
  const int firstRival = data().Prefs().GetInt("HeistRivalIndex");
  EXPECT_EQ(sdk_->Body("Gameplay/Heist/Enter")["Multiplier"], 3);
  EXPECT_EQ(sdk_->Body("Gameplay/Heist/Enter")["GreatReward"], 7500);

  h.clickOrderRewards.assign(12, Kind::Diamond);
  EXPECT_EQ(OpenUntilWon({4, 9, 0}), 3);
  ASSERT_TRUE(h.won);
  EXPECT_EQ(h.wonType, Kind::Diamond);
  // Won: every box is open, and the reward is kept until the collect while
  // what was drawn for this heist is gone.
  for (game::HeistItem* box : h.heistItems) EXPECT_TRUE(box->isShown());
  // With the outcome the tournament's tokens are counted from.
  EXPECT_EQ(game::RaidRewardRecord(data()).Load(),
            (game::RaidReward{game::RaidKind::Heist, 2500, 3, int32_t(Kind::Diamond), false}));
  EXPECT_FALSE(data().Prefs().HasKey("HeistRivalIndex"));
  EXPECT_FALSE(data().Prefs().HasKey("HeistBankDataIndex"));
  EXPECT_EQ(next.resets, 1);
  EXPECT_EQ(sdk_->Body("Gameplay/Heist/End")["Reward"], 7500);
  EXPECT_EQ(sdk_->Body("Gameplay/Heist/End")["MatchedToken"], "Diamond");
  EXPECT_EQ(outside.Count("Heist Reward:Diamond"), 1);
  EXPECT_EQ(sdk_->Count("Gameplay/Heist/Open"), 3);

  ASSERT_TRUE(RunUntil([&] { return panel().IsShown(); }));
  RunFor(1);
  EXPECT_EQ(panel().reward->text(), " 500,7<sprite=0>");
  // Written for the digit-run rule: the runs read "2,500 × 3" right to left.
  EXPECT_EQ(panel().rewardMulti->text(), "500,2 × 3");
  EXPECT_EQ(panel().rewardText->text(), HeistManager::kRewardText);
  // The diamond empties a normal bank.
  EXPECT_TRUE(panel().bankruptHeist->activeSelf());
  EXPECT_TRUE(panel().fountains[2]->activeSelf());
  EXPECT_EQ(panel().normalRivalName->text(), rival);

  ASSERT_TRUE(CollectAndReturn());
  EXPECT_EQ(data().GetTotalMoney(), 100u + 7500u);
  EXPECT_FALSE(game::RaidRewardRecord(data()).Has());
  int cheers = 0;
  bool reacting = false;
  for (const double end = engine().clock().time() + 3; engine().clock().time() < end;) {
    Frame();
    bool all = true;
    for (auto* figure : engine().FindObjectsOfType<game::CharacterReaction>())
      all = all && figure->isReactioning;
    cheers += all && !reacting ? 1 : 0;
    reacting = all;
  }
  EXPECT_EQ(data().GetTotalMoney(), 100u + 7500u) << "paid once";
  EXPECT_EQ(
      quickWin.tasks,
      (std::vector<std::pair<game::config::TaskType, int>>{{game::config::TaskType::Heist, 1}}));
  ASSERT_EQ(leaderboard.tokens.size(), 1u);
  EXPECT_EQ(leaderboard.tokens[0], std::make_tuple(false, false, Kind::Diamond, false));
  EXPECT_EQ(sdk_->Count("Player/ExitFromHeist"), 1);
  // The board's figures cheered the win (their reaction outlasts no 3 s).
  EXPECT_EQ(cheers, 1);
  // The first city's next raid is a shutdown.
  EXPECT_EQ(data().GetShutdownAndHeistForced(), 1);

  // The second heist draws its rival and bank again.
  ASSERT_TRUE(EnterHeist());
  ASSERT_TRUE(data().Prefs().HasKey("HeistRivalIndex"));
  ASSERT_TRUE(data().Prefs().HasKey("HeistBankDataIndex"));
  EXPECT_NE(data().Prefs().GetInt("HeistRivalIndex"), firstRival);
}

TEST_F(HeistTest, AHeistIsWonAfterThreeToSevenBoxesByTheRevealOrderWhateverBoxIsPressed) {
  StartHeistGame(100);
  ASSERT_TRUE(EnterHeist());
  HeistManager& h = *heist();
  std::map<int, int> winsAt;
  for (int heistNo = 0; heistNo < 60; ++heistNo) {
    h.Initialize();  // shuffles anew
    ASSERT_EQ(h.clickOrderRewards.size(), 12u);
    std::map<Kind, int> inOrder, found;
    for (Kind kind : h.clickOrderRewards) ++inOrder[kind];
    EXPECT_EQ(inOrder,
              (std::map<Kind, int>{{Kind::Diamond, 4}, {Kind::Money, 5}, {Kind::Silver, 3}}));
    int at = 0;
    while (at < 12 && ++found[h.clickOrderRewards[std::size_t(at)]] < 3) ++at;
    winsAt[at + 1]++;
  }
  for (auto [boxes, count] : winsAt) {
    EXPECT_GE(boxes, 3);
    EXPECT_LE(boxes, 7);
  }
  EXPECT_GT(winsAt.size(), 2u) << "the order is not shuffled";

  // Played from the last box backwards, the boxes show the order's kinds.
  ASSERT_TRUE(RunUntil([&] { return h.EntranceDone(); }));
  const std::vector<Kind> order = h.clickOrderRewards;
  const int opened = OpenUntilWon({11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
  ASSERT_TRUE(h.won);
  for (int i = 0; i < opened; ++i)
    EXPECT_EQ(h.heistItems[std::size_t(11 - i)]->type, order[std::size_t(i)]);
  EXPECT_EQ(h.wonType, order[std::size_t(opened - 1)]);
  // The boxes left closed were filled from what was left of each kind.
  std::map<Kind, int> onBoard;
  for (int i = 0; i < 12; ++i) {
    game::HeistItem& box = *h.heistItems[std::size_t(i)];
    EXPECT_TRUE(box.isShown());
    EXPECT_FALSE(box.button->interactable());
    EXPECT_EQ(box.transparentBG->activeSelf(), i < 12 - opened) << i;
    ++onBoard[box.type];
  }
  EXPECT_EQ(onBoard,
            (std::map<Kind, int>{{Kind::Diamond, 4}, {Kind::Money, 5}, {Kind::Silver, 3}}));
  // A box pressed after the win opens nothing more.
  const int before = h.clickOrderCurrentIndex;
  h.ClickOnBtn(0);
  EXPECT_EQ(h.clickOrderCurrentIndex, before);
  // With dice multiplier 1 there is no badge and the prize stays.
  EXPECT_FALSE(h.multiplierBadge->activeSelf());
  EXPECT_EQ(h.diamondLabel->text(),
            game::CurrencyManager::GetDigitWithSpecialChar(h.diamondHeist, ",") + "<sprite=1>");
}

TEST_F(HeistTest, TheTutorialHeistWinsTheDiamondOnTheFifthBoxOnTheTutorialRival) {
  StartHeistGame(100);
  data().Prefs().DeleteKey("SeeHeistTutorial");
  // The next-heist icon of the start (the tutorial was seen then) drew a rival.
  data().Prefs().DeleteKey("HeistRivalIndex");
  tutorial.active = true;
  ASSERT_TRUE(EnterHeist());
  HeistManager& h = *heist();
  ASSERT_TRUE(h.InTutorial());
  EXPECT_EQ(h.rivalLabel->text(), "بانک " + data().rivalsDataSO->rivalInfos[147].persianName);
  EXPECT_FALSE(data().Prefs().HasKey("HeistRivalIndex")) << "the stored choice is not drawn";
  EXPECT_EQ(OpenUntilWon({7, 2, 11, 0, 5, 6, 8}), 5);
  EXPECT_EQ(h.wonType, Kind::Diamond);
  ASSERT_TRUE(RunUntil([&] { return panel().IsShown(); }));
  EXPECT_EQ(tutorial.steps, 1);
  const uint64_t diamond = h.diamondHeist;
  // The tutorial keeps the screen covered and points at the collect.
  ASSERT_TRUE(CollectAndReturn(false));
  EXPECT_EQ(tutorial.steps, 2) << "the collect's before-unload step";
  EXPECT_TRUE(leaderboard.tokens.empty()) << "no tournament tokens in the tutorial";
  EXPECT_EQ(data().GetTotalMoney(), 100u + diamond);

  // Not done, but no tutorial runs: a normal heist that uncovers itself.
  tutorial.active = false;
  ASSERT_TRUE(EnterHeist());
  EXPECT_FALSE(heist()->InTutorial());
  EXPECT_TRUE(data().Prefs().HasKey("HeistRivalIndex"));
}

TEST_F(HeistTest, GoldInAMegaHeistPaysTheDiamondTimesTheMegaMultiplierAndEmptiesTheBank) {
  StartHeistGame(100, 2, [](platform::PlayerPrefs& p) { p.SetInt("MegaHeistMulti", 4); });
  UseBank(1000);
  next.mega = true;
  ASSERT_TRUE(EnterHeist());
  HeistManager& h = *heist();
  ASSERT_TRUE(h.isMegaHeist);
  EXPECT_EQ(h.itemTypes[0].itemType, Kind::Gold);
  EXPECT_EQ(h.itemTypes[1].itemType, Kind::Diamond);
  EXPECT_EQ(h.itemTypes[2].itemType, Kind::Money);
  EXPECT_TRUE(h.megaBackground->activeSelf());
  EXPECT_EQ(h.megaMultiplier, 4);
  EXPECT_EQ(h.plateTexts[2]->text(), "4");
  EXPECT_EQ(h.plateTexts[1]->text(), "0");
  // 2500 × 4 × 2, counted up on the gold label.
  RunFor(1);
  EXPECT_EQ(h.goldLabel->text(), "000,20<sprite=0>");
  h.clickOrderRewards.assign(12, Kind::Gold);
  EXPECT_EQ(OpenUntilWon({0, 1, 2}), 3);
  EXPECT_EQ(outside.Count("Mega Heist:" + CityName(0) + ":4"), 1);
  EXPECT_FALSE(data().Prefs().HasKey("MegaHeistMulti"));
  ASSERT_TRUE(RunUntil([&] { return panel().IsShown(); }));
  RunFor(1);
  EXPECT_TRUE(panel().megaPanel->activeSelf());
  EXPECT_FALSE(panel().normalPanel->activeSelf());
  EXPECT_TRUE(panel().bankruptMegaHeist->activeSelf());
  EXPECT_EQ(panel().rewardMulti->text(), "000,10 × 2");
  ASSERT_TRUE(CollectAndReturn());
  EXPECT_EQ(data().GetTotalMoney(), 100u + 20'000u);
  EXPECT_EQ(leaderboard.tokens.at(0), std::make_tuple(false, false, Kind::Gold, true));

  // Money in a mega heist: the cash amount, the medium fountain, no bankrupt
  // overlay; a two-digit multiplier on the plates.
  data().Prefs().SetInt("MegaHeistMulti", 12);
  ASSERT_TRUE(EnterHeist());
  EXPECT_EQ(heist()->plateTexts[2]->text(), "2");
  EXPECT_EQ(heist()->plateTexts[1]->text(), "1");
  heist()->clickOrderRewards.assign(12, Kind::Money);
  OpenUntilWon({5, 6, 7});
  ASSERT_TRUE(RunUntil([&] { return panel().IsShown(); }));
  RunFor(1);
  EXPECT_TRUE(panel().fountains[1]->activeSelf());
  EXPECT_FALSE(panel().bankruptMegaHeist->activeSelf());
  ASSERT_TRUE(CollectAndReturn());
  EXPECT_EQ(data().GetTotalMoney(), 100u + 20'000u + 2'000u);
}

TEST_F(HeistTest, ARailroadLandingPlaysTheHeistByTapsAndGivesTheTurnBackWithTheCashAddedOnce) {
  StartHeistGame(100, 1, [](platform::PlayerPrefs& p) {
    p.SetInt("CustomDiceTest", 1);
    p.SetInt("ShutdownAndHeistForced", 2);  // the first city's next raid is a heist
  });
  dice().SetRollNumber1(2);
  dice().SetRollNumber2(3);  // start tile to the railroad on tile 5
  ASSERT_TRUE(RunUntil([&] { return hub()->canRollAgain; }, 20));
  const uint64_t before = data().GetTotalMoney();
  Script("0 tap BtnRollDice\n");
  ASSERT_TRUE(RunUntil([&] { return heist() && heist()->EntranceDone(); }, 60));
  EXPECT_EQ(data().GetCharacterTileIndex(), 5);
  EXPECT_FALSE(hub()->canRollAgain) << "the raid holds the roll gate";
  EXPECT_EQ(sdk_->Count("Player/EnterToHeist"), 1);
  for (int box = 0; box < 12 && !heist()->won; ++box) {
    Script("0 tap HeistBox" + std::to_string(box) + "\n");
    RunFor(0.3);
    EXPECT_FALSE(hub()->canRollAgain);
  }
  ASSERT_TRUE(heist()->won);
  const uint64_t paid = heist()->AmountOf(heist()->wonType) * uint64_t(heist()->multiPlierNumber);
  ASSERT_GT(paid, 0u);
  ASSERT_TRUE(CollectAndReturn());
  EXPECT_EQ(data().GetTotalMoney(), before + paid);
  RunFor(5);
  EXPECT_EQ(data().GetTotalMoney(), before + paid) << "paid once";
  EXPECT_TRUE(hub()->canRollAgain);
  EXPECT_EQ(scenes().ActiveScene(), game::SceneType::Board);
  // The next railroad in the first city is a shutdown.
  EXPECT_EQ(data().GetShutdownAndHeistForced(), 1);
}

TEST_F(HeistTest, ARailroadLandingSavesTheRaidOwedWithItsRivalUntilTheWinRecordsItsReward) {
  StartHeistGame(100, 1, [](platform::PlayerPrefs& p) {
    p.SetInt("CustomDiceTest", 1);
    p.SetInt("ShutdownAndHeistForced", 2);
  });
  dice().SetRollNumber1(2);
  dice().SetRollNumber2(3);  // start tile to the railroad on tile 5
  ASSERT_TRUE(RunUntil([&] { return hub()->canRollAgain; }, 20));
  Script("0 tap BtnRollDice\n");
  ASSERT_TRUE(RunUntil([&] { return heist() && heist()->EntranceDone(); }, 60));
  data().Prefs().Flush();
  {
    const auto saved = SavedPrefs();
    EXPECT_FALSE(saved->HasKey("PendingWalk")) << "the walk is over";
    EXPECT_EQ(saved->GetInt("RaidOwed", 0), 2) << "and the heist owed in its place";
    EXPECT_TRUE(saved->HasKey("HeistRivalIndex")) << "with the rival it is played against";
  }
  OpenUntilWon({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  EXPECT_EQ(SavedPrefs()->GetInt("RaidOwed", 0), 0) << "the won reward's record replaces it";
  EXPECT_TRUE(SavedPrefs()->HasKey("RaidPendingReward"));
}

TEST_F(HeistTest, AHeistOwedByAKilledRunIsPlayedAtTheNextStartAgainstTheSameRival) {
  StartHeistGame(100, 1, [](platform::PlayerPrefs& p) {
    p.SetInt("RaidOwed", 2);
    p.SetInt("HeistRivalIndex", 5);
  });
  ASSERT_TRUE(RunUntil([&] { return heist() && heist()->EntranceDone(); }, 60));
  EXPECT_EQ(heist()->rivalLabel->text(), "بانک " + data().rivalsDataSO->rivalInfos[5].persianName);
  EXPECT_FALSE(hub()->canRollAgain) << "the raid holds the roll gate";
  OpenUntilWon({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  const uint64_t paid = heist()->AmountOf(heist()->wonType) * uint64_t(heist()->multiPlierNumber);
  ASSERT_TRUE(CollectAndReturn());
  EXPECT_EQ(data().GetTotalMoney(), 100u + paid);
  EXPECT_EQ(SavedPrefs()->GetInt("RaidOwed", 0), 0);
}

TEST_F(HeistTest, TheCollectCommitsTheFirstCitysAlternationAndTheQuickWinStep) {
  StartHeistGame(100);
  ASSERT_TRUE(EnterHeist());
  OpenUntilWon({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  ASSERT_TRUE(RunUntil([&] { return panel().IsShown() && panel().collectBtn->interactable(); }));
  panel().collectBtn->onClick.Invoke();
  // Saved with the payment, before the heist scene has gone.
  EXPECT_NE(heist(), nullptr);
  EXPECT_EQ(SavedPrefs()->GetInt("ShutdownAndHeistForced", 0), 1);
  ASSERT_EQ(quickWin.tasks.size(), 1u);
  EXPECT_EQ(quickWin.tasks[0].first, game::config::TaskType::Heist);
  ASSERT_TRUE(RunUntil([&] { return heist() == nullptr && hub()->canRollAgain; }, 30));
  EXPECT_EQ(quickWin.tasks.size(), 1u) << "counted once";
}

// A real friend drawn as the rival shows the friend's own photo (avatar
// index -1) through the picture store, not an avatar's key.
TEST_F(HeistTest, ARealFriendRivalShowsTheFriendsPhoto) {
  StartHeistGame(100, 1, [](platform::PlayerPrefs& p) {
    p.SetInt("HeistRivalIndex", -1);
    p.SetString("HeistRealFriendId", "user-7");
  });
  data().FriendJson->OnlineFriends.push_back({"user-7", "نگار", -1, "negarpic", 10, 1});
  ASSERT_TRUE(engine::SavePng(engine::RgbaImage(500, 500, engine::Color{200, 40, 90, 255}),
                              data().GetPath("negarpic", game::DataManager::TempProfile::None)));
  ASSERT_TRUE(EnterHeist());
  EXPECT_NE(heist()->rivalLabel->text().find("نگار"), std::string::npos);
  const engine::TexturePtr shown = game::PlayerTextureOf(heist()->rivalImage);
  ASSERT_TRUE(shown) << "the friend's photo, not an avatar's key";
  EXPECT_EQ(shown->image().width, 500);
}

}  // namespace
}  // namespace citytest

// The level-up as the player meets it in the real game: XP gains that reach
// one or two thresholds, the level-up played from the popup queue into the
// level-up scene and back, its rewards, the callbacks of the gains, the last
// level of the table, and a level-up left unfinished by an earlier run.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/GamePlay/Management/SceneController.h"
#include "game/core/config/LevelUpDataSO.h"
#include "game/rewards/RewardBuild.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Panels/BasePanel.h"
#include "game/ui/ServicePanels/ExitPanelScript.h"
#include "tests/game/rewards/LevelUp/LevelUpWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace leveluptest {
namespace {

// The shipped table begins 5 (a rent target), 9 (auto-roll), 14 (5 more
// dice capacity, with 10 dice beside), 19 ...
constexpr int kFirst = 5, kSecond = 9, kThird = 14;

// One row of the gain test: the saved XP, the XP added in one call, then what must hold once all
// the level-ups have played. `xpAfter` is `start + gain`, since no surplus may be lost, and
// `lastAfter` and `nextAfter` are the thresholds on either side of it. An `xpAfter` equal to a
// threshold counts as having reached it.
struct GainCase {
  const char* name;
  int start;
  int gain;
  int levelUps;
  int xpAfter;
  int lastAfter, nextAfter;
};

// Names the case in failure messages instead of its raw bytes.
void PrintTo(const GainCase& c, std::ostream* out) {
  *out << c.name;
}

// Joins the world's helpers with gtest's parameter interface, so that each `GainCase` boots a game
// of its own from its own save.
class LevelUpGainTest : public LevelUpWorld, public ::testing::WithParamInterface<GainCase> {};

// Checks twice: right after the gain, while the XP is held at the first threshold, and again after
// `PlayAllLevelUps`. No frame runs between the gain and the first checks, so they see the held
// state before any level-up can play.
TEST_P(LevelUpGainTest, AGainPlaysEveryThresholdItReachesAndKeepsItsSurplus) {
  const GainCase& c = GetParam();
  StartGame(SavedAt(c.start, -1));
  RunFor(1);
  // The expected numbers are built on the shipped table. If its first threshold moves, the test
  // stops here instead of failing in every later check.
  ASSERT_EQ(Key("NextLevelXp"), kFirst);
  std::vector<bool> heard;
  xp().GainXp(
      c.gain, {}, "Build", [&](bool levelUp) { heard.push_back(levelUp); }, true);
  EXPECT_EQ(data().GetXP(), kFirst) << "the gain stops at the threshold until its level-up ran";
  EXPECT_TRUE(heard.empty()) << "the caller hears back once the level-up has finished";

  EXPECT_EQ(PlayAllLevelUps(), c.levelUps);
  EXPECT_TRUE(Settled());
  // One gain gives one callback, even where it crosses two thresholds: 3 + 8 plays two level-ups
  // and still reports a single `true`.
  EXPECT_EQ(heard, std::vector<bool>{true});
  EXPECT_EQ(scenes().ActiveScene(), game::SceneType::Board);
  EXPECT_EQ(data().GetXP(), c.xpAfter);
  EXPECT_EQ(data().GetMaxReachedXP(), c.xpAfter);
  EXPECT_EQ(Key("LastLevelXp"), c.lastAfter);
  EXPECT_EQ(Key("NextLevelXp"), c.nextAfter);
  // The key holds the zero-based index of the last paid level, with -1 for none, so one level-up
  // leaves 0 and two leave 1.
  EXPECT_EQ(Key(game::XpManager::kPaidLevelKey), c.levelUps - 1);
  EXPECT_EQ(Key(game::XpManager::kPendingSurplusKey), 0);
  EXPECT_EQ(data().GetBoardRentCount(), 1) << "the first level's rent target, once";
  EXPECT_EQ(data().GetAutoRollActive(), c.levelUps >= 2 ? 1 : 0);
  EXPECT_FALSE(xp().isActiveLevelup);
}

// In `TwoThresholdsAtOnce`, 3 + 8 first stops at 5 with 6 kept as surplus. The end of that
// level-up brings the XP to 11, which is past 9, so a second one follows and the bar then runs
// from 9 to 14. `Exactly` and `ExactlyTwo` land right on a threshold and guard against an
// off-by-one in the comparison.
INSTANTIATE_TEST_SUITE_P(
    Gains, LevelUpGainTest,
    ::testing::Values(GainCase{"Exactly", 3, 2, 1, kFirst, kFirst, kSecond},
                      GainCase{"WithSurplus", 3, 3, 1, 6, kFirst, kSecond},
                      GainCase{"TwoThresholdsAtOnce", 3, 8, 2, 11, kSecond, kThird},
                      GainCase{"ExactlyTwo", 3, 6, 2, kSecond, kSecond, kThird}),
    [](const auto& info) { return std::string(info.param.name); });

using LevelUpFlowTest = LevelUpWorld;

// The sign of each recorded number carries the callback's argument and its size names the gain, so
// one vector proves the order and that both heard `true`.
TEST_F(LevelUpFlowTest, GainsWhileALevelUpIsPendingAreQueuedWithTheirCallbacks) {
  StartGame(SavedAt(3, -1));
  RunFor(1);
  std::vector<int> order;
  xp().GainXp(
      3, {}, "ColorSet", [&](bool up) { order.push_back(up ? 1 : -1); }, true);
  // A house-token cash-in reaching the same threshold re-opens the board in
  // its callback: it must run, after the level-up.
  xp().GainXp(
      4, {}, "ColorSet", [&](bool up) { order.push_back(up ? 2 : -2); }, true);
  // Only the second gain's callback counts as deferred. The first belongs to the gain that started
  // the level-up.
  EXPECT_EQ(xp().DeferredCallbackCount(), 1u);
  // The first gain takes the XP from 3 to 5 and leaves 1 over. The second finds the level-up
  // pending, so all of its 4 goes to the surplus.
  EXPECT_EQ(Key(game::XpManager::kPendingSurplusKey), 1 + 4) << "both surpluses are saved";
  EXPECT_TRUE(order.empty());
  ASSERT_TRUE(PlayOneLevelUp());
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(xp().DeferredCallbackCount(), 0u);
  // 3 + 3 + 4 = 10 passes the second threshold too: that level-up follows.
  EXPECT_EQ(PlayAllLevelUps(), 1);
  EXPECT_TRUE(Settled());
  EXPECT_EQ(data().GetXP(), 10);
  EXPECT_EQ(Key(game::XpManager::kPendingSurplusKey), 0);
}

// The third tap lands while the first level-up is pending, so its 3 XP joins the 1 already over.
// Adding that 4 to the held 5 gives 9, exactly the second threshold.
TEST_F(LevelUpFlowTest, TesterTapsDuringTheLevelUpsTransitionAreAllCounted) {
  StartGame(SavedAt(0, -1));
  RunFor(1);
  xp().GainXpTest();  // 3
  RunFor(1);
  xp().GainXpTest();  // 6: the first level-up, 1 over
  RunFor(0.5);
  xp().GainXpTest();  // 9, while that level-up is pending
  ASSERT_TRUE(xp().isActiveLevelup);
  EXPECT_EQ(PlayAllLevelUps(), 2) << "9 is the second threshold";
  EXPECT_EQ(data().GetXP(), kSecond);
  EXPECT_EQ(data().GetMaxReachedXP(), kSecond);
}

TEST_F(LevelUpFlowTest, TheLevelUpWaitsForAnOpenPanelAndReturnsToTheBoard) {
  StartGame(SavedAt(4, -1));
  RunFor(2);
  PressKey("Escape");  // the quit dialog
  RunFor(0.5);
  ASSERT_FALSE(hub()->panelManager->ActivePanelNames().empty());
  // 4 + 1 reaches the first threshold exactly, so the level-up is due at once and only the open
  // dialog holds it back during the five seconds that follow.
  xp().GainXp(1, {}, "Build", nullptr, true);
  RunFor(5);
  EXPECT_FALSE(xp().levelUpTransitionPanel->IsShown()) << "queued behind the open dialog";
  EXPECT_FALSE(Loaded("LevelUp"));
  ui().exitPanelScript->ClosePanel();
  ASSERT_TRUE(RunUntil([&] { return Loaded("LevelUp"); }, 10));
  EXPECT_EQ(scenes().ActiveScene(), game::SceneType::LevelUp);
  ASSERT_TRUE(PlayOneLevelUp());
  EXPECT_EQ(scenes().ActiveScene(), game::SceneType::Board);
  EXPECT_FALSE(xp().levelUpTransitionPanel->IsShown());
  EXPECT_TRUE(hub()->canRollAgain);
}

TEST_F(LevelUpFlowTest, ALevelUpFromTheBuildViewReturnsToIt) {
  StartGame(SavedAt(4, -1));
  // A build view with something in it, as the city feature will load.
  engine().scenes().RegisterScene(
      "Build", [](engine::Scene& scene) { scene.CreateGameObject("BuildStandIn"); });
  RunFor(1);
  scenes().LoadSceneBuild(nullptr, nullptr);
  ASSERT_TRUE(RunUntil([&] { return scenes().ActiveScene() == game::SceneType::Build; }, 10));
  RunFor(1.5);
  // The state is captured inside the callback, because by the time `PlayOneLevelUp` returns the
  // order of unload and callback can no longer be seen. `sceneWhenHeard` starts as `Board`, so a
  // callback that never ran cannot pass for one heard in the build view.
  bool heard = false;
  bool levelUpGoneWhenHeard = false;
  game::SceneType sceneWhenHeard = game::SceneType::Board;
  xp().GainXp(
      1, {}, "Build",
      [&](bool up) {
        heard = up;
        levelUpGoneWhenHeard = !Loaded("LevelUp");
        sceneWhenHeard = scenes().ActiveScene();
      },
      true);
  ASSERT_TRUE(PlayOneLevelUp());
  EXPECT_TRUE(heard);
  EXPECT_TRUE(levelUpGoneWhenHeard) << "the finishing step runs after the unload";
  EXPECT_EQ(sceneWhenHeard, game::SceneType::Build);
  EXPECT_TRUE(Loaded("Build"));
  EXPECT_EQ(scenes().ActiveScene(), game::SceneType::Build);
}

// Claim and collection are driven separately here, not through `PlayOneLevelUp`, so that the state
// between them can be checked: the main reward is already granted, while the ten dice are still a
// pending set.
TEST_F(LevelUpFlowTest, ADiceSideRewardIsPaidThroughTheRewardPanel) {
  StartGame([](platform::PlayerPrefs& p) {
    // `SavedAt` returns a function that fills the prefs. It is called here directly so that the
    // dice count can be added to the same save.
    SavedAt(kThird - 1, 1)(p);
    p.SetInt("TotalDice", 20);
  });
  RunFor(1);
  const int capacity = data().GetDiceMaxCapacity();
  xp().GainXp(1, {}, "Build", nullptr, true);
  ASSERT_TRUE(RunUntil([&] { return ClaimShown(); }, 30));
  view()->ClaimLevelUpButton();
  ASSERT_TRUE(RunUntil([&] { return testsupport::PanelShown(rewardPanel()); }, 5))
      << "the dice in the panel";
  EXPECT_EQ(data().GetDiceMaxCapacity(), capacity + 5) << "the main reward came with the claim";
  EXPECT_EQ(data().GetPendingRewards().Sets.size(), 1u);
  ASSERT_TRUE(CollectAndReturn());
  // 20 saved dice plus the level's side reward of 10. They are checked only after the collection.
  EXPECT_EQ(data().GetTotalDice(), 30);
  EXPECT_TRUE(data().GetPendingRewards().Sets.empty());
  EXPECT_EQ(Key(game::XpManager::kPaidLevelKey), 2);
}

TEST_F(LevelUpFlowTest, ACashSideRewardShownOnItsCardIsPaidThroughTheRewardPanel) {
  StartGame(SavedAt(kFirst - 1, -1));
  RunFor(1);
  const auto* shipped = data().levelUpDataSO;
  // A copy is changed, so the shipped table stays as it was.
  game::config::LevelUpDataSO table = *shipped;
  table.levelUpDatas[0].sideReward =
      game::config::CashReward{7000, game::config::StoreCashPackage::First, 0.0f};
  // The data manager and the XP keeper each hold a pointer to the table, so both are switched to
  // keep them on the same levels.
  data().levelUpDataSO = &table;
  xp().levelUpDataSO = &table;
  const uint64_t before = data().GetTotalMoney();
  xp().GainXp(1, {}, "Build", nullptr, true);
  ASSERT_TRUE(RunUntil([&] { return ClaimShown(); }, 30));
  view()->ClaimLevelUpButton();
  ASSERT_TRUE(RunUntil([&] { return testsupport::PanelShown(rewardPanel()); }, 5))
      << "the cash in the panel";
  ASSERT_EQ(data().GetPendingRewards().Sets.size(), 1u) << "saved with the claim";
  ASSERT_TRUE(CollectAndReturn());
  EXPECT_EQ(data().GetTotalMoney(), before + 7000);
  EXPECT_TRUE(data().GetPendingRewards().Sets.empty());
  // The changed table is a local and the world is torn down only after the test body, so both
  // pointers go back to the shipped table.
  data().levelUpDataSO = shipped;
  xp().levelUpDataSO = shipped;
}

// Starts the game twice: the first start only reads the last two thresholds from the table, and
// the second begins from a save made with them.
TEST_F(LevelUpFlowTest, AtTheLastLevelGainsOnlyRefillWhatAttacksTook) {
  int last = 0, beforeLast = 0;
  StartGame();
  {
    const auto& levels = data().levelUpDataSO->levelUpDatas;
    last = levels.back().xpNeeded;
    beforeLast = levels[levels.size() - 2].xpNeeded;
  }
  // The world is rebuilt by hand, since a save has to be in place before the game starts. The two
  // thresholds were copied into plain ints, so nothing from the first game is used after it is
  // gone.
  process_.reset();
  GameWorld::TearDown();
  GameWorld::SetUp();
  StartGame(SavedAt(last, 39));
  RunFor(1);
  EXPECT_TRUE(xp().ReachedMaxLevel());
  EXPECT_EQ(Key("NextLevelXp"), last);
  // With no next level the range is made one XP wide, from `last - 1` to `last`, and XP equal to
  // `last` sits at its top.
  EXPECT_EQ(Key("LastLevelXp"), last - 1) << "the bar shows full";
  std::vector<bool> heard;
  auto record = [&](bool up) { heard.push_back(up); };
  xp().GainXp(3, {}, "Build", record, true);
  EXPECT_EQ(data().GetXP(), last);

  // Below the last threshold the bar returns to the ordinary range between the last two levels.
  xp().LoseXp(10);
  EXPECT_EQ(data().GetXP(), last - 10);
  EXPECT_EQ(Key("LastLevelXp"), beforeLast);
  EXPECT_EQ(Key("NextLevelXp"), last);
  // Only 10 of the 25 are missing, so the other 15 are dropped and not kept as surplus. Both gains
  // still call back, with `false`, as no level-up came of them.
  xp().GainXp(25, {}, "Build", record, true);
  RunFor(3);
  EXPECT_EQ(data().GetXP(), last) << "refilled up to the last threshold, never past it";
  EXPECT_EQ(heard, (std::vector<bool>{false, false}));
  EXPECT_FALSE(xp().isActiveLevelup);
  EXPECT_FALSE(Loaded("LevelUp"));
}

// The bar follows the highest XP reached, not the current XP: 11 falls to 0, yet the range stays 9
// to 14.
TEST_F(LevelUpFlowTest, LosingMoreThanHeldStopsAtZeroAndKeepsTheLevel) {
  StartGame(SavedAt(kSecond + 2, 1));
  RunFor(1);
  xp().LoseXp(100);
  EXPECT_EQ(data().GetXP(), 0);
  EXPECT_EQ(data().GetMaxReachedXP(), kSecond + 2);
  EXPECT_EQ(Key("LastLevelXp"), kSecond);
  EXPECT_EQ(Key("NextLevelXp"), kThird);
  // The save marks the auto-roll level as paid without setting the reward itself, so a loss that
  // paid levels again would show up as 1.
  EXPECT_EQ(data().GetAutoRollActive(), 0) << "nothing is granted or taken by a loss";
}

TEST_F(LevelUpFlowTest, ALevelReachedButNotPaidBeforeTheGameClosedPlaysAtTheNextStart) {
  // The threshold was reached with 2 XP to spare, then the process died
  // before the level-up was claimed.
  StartGame([](platform::PlayerPrefs& p) {
    SavedAt(kFirst, -1)(p);
    p.SetInt(game::XpManager::kPendingSurplusKey, 2);
  });
  // Checked before any frame is run by the test: startup itself finds level 0 reached but the paid
  // index still at -1.
  EXPECT_TRUE(xp().isActiveLevelup);
  EXPECT_EQ(Key("NextLevelXp"), kFirst) << "the bar waits full at the threshold";
  ASSERT_TRUE(PlayOneLevelUp());
  EXPECT_EQ(data().GetBoardRentCount(), 1);
  EXPECT_EQ(Key(game::XpManager::kPaidLevelKey), 0);
  EXPECT_EQ(data().GetXP(), kFirst + 2);
  EXPECT_EQ(Key("NextLevelXp"), kSecond);
}

// The counterpart of the test above, with the same XP and surplus but level 0 already marked paid.
// The surplus still has to be added, giving 5 + 2 = 7, which is short of 9, so no level-up plays.
TEST_F(LevelUpFlowTest, APaidLevelUpWhoseEndWasNotReachedAddsItsSurplusOnly) {
  StartGame([](platform::PlayerPrefs& p) {
    SavedAt(kFirst, 0)(p);
    p.SetInt(game::XpManager::kPendingSurplusKey, 2);
  });
  RunFor(2);
  EXPECT_FALSE(xp().isActiveLevelup);
  EXPECT_FALSE(Loaded("LevelUp"));
  EXPECT_EQ(data().GetXP(), kFirst + 2);
  EXPECT_EQ(Key(game::XpManager::kPendingSurplusKey), 0);
  EXPECT_EQ(data().GetBoardRentCount(), 0) << "paid before: not paid again";
}

// This save has no paid-level key. 10 XP has passed 5 and 9, so the index is set to 1; starting
// from -1 instead would play both levels again.
TEST_F(LevelUpFlowTest, AnEarlierSaveCountsWhatItReachedAsPaid) {
  StartGame([](platform::PlayerPrefs& p) {
    p.SetInt("XP", kSecond + 1);
    p.SetInt("MaxReachedXp", kSecond + 1);
  });
  RunFor(2);
  EXPECT_FALSE(xp().isActiveLevelup);
  EXPECT_EQ(Key(game::XpManager::kPaidLevelKey), 1);
  EXPECT_EQ(Key("LastLevelXp"), kSecond);
  EXPECT_EQ(Key("NextLevelXp"), kThird);
}

TEST_F(LevelUpFlowTest, TheTesterButtonsCrossTwoThresholdsWithTheSavedKeysConsistent) {
  StartGame([](platform::PlayerPrefs& p) { p.SetInt("TestMode", 1); });
  Script(
      "1 tap BtnGainXpTest\n"
      "2 tap BtnGainXpTest\n");
  RunFor(3);
  ASSERT_TRUE(PlayOneLevelUp());
  Script("1 tap BtnGainXpTest\n");
  RunFor(2);
  ASSERT_TRUE(PlayOneLevelUp());
  EXPECT_TRUE(Settled());
  // The state is committed and then read through a second `PlayerPrefs` on the same file, so the
  // checks see what was saved and not the running game's values.
  data().CommitPlayerState();
  platform::PlayerPrefs saved(dataDir() / "PlayerPrefs.sqlite");
  EXPECT_EQ(saved.GetInt("XP"), kSecond);
  EXPECT_EQ(saved.GetInt("MaxReachedXp"), kSecond);
  EXPECT_EQ(saved.GetInt("LastLevelXp"), kSecond);
  EXPECT_EQ(saved.GetInt("NextLevelXp"), kThird);
  EXPECT_EQ(saved.GetInt(game::XpManager::kPaidLevelKey), 1);
  EXPECT_EQ(saved.GetInt("AutoRollActive"), 1);
}

TEST_F(LevelUpFlowTest, TheNetWorthViewOpensFromTheTopBarAndClosesBackToTheBoard) {
  StartGame(SavedAt(kSecond + 1, 1));
  RunFor(2);
  Script("0.1 tap NetworthBtn\n");
  // `view()` is null until the scene's controller exists, so it is tested before anything is read
  // from it.
  ASSERT_TRUE(RunUntil([&] { return view() != nullptr && scenes().canTransit(); }, 10));
  ASSERT_TRUE(RunUntil([&] { return !xp().levelUpTransitionPanel->IsShown(); }, 5));
  EXPECT_EQ(scenes().ActiveScene(), game::SceneType::LevelUp);
  // The levels reached, the one up next and four more.
  EXPECT_EQ(view()->levelUpViewItemTemp.size(), 7u);
  // 10 XP has reached indexes 0 and 1, which makes index 2 the one up next.
  EXPECT_EQ(view()->levelUpViewItemTemp[1].State, game::ArtPanelStates::UnlockedItem);
  EXPECT_EQ(view()->levelUpViewItemTemp[2].State, game::ArtPanelStates::UpNextItem);
  EXPECT_EQ(view()->showXpNumberInScrollText->text(), std::to_string(kSecond + 1));

  // A card opens its details; scrolling to the top drops the curtain.
  view()->ShowItemInPanel(2);
  EXPECT_TRUE(view()->panelShowItem->activeSelf());
  view()->ClosePanelShowItem();
  RunFor(0.4);
  EXPECT_FALSE(view()->panelShowItem->activeSelf());
  view()->OnScrollValueChanged({0, 0.95f});
  EXPECT_TRUE(view()->CurtainShown());
  view()->OnScrollValueChanged({0, 0.5f});
  // 0.05 s falls inside the 0.1 s delay. The next 0.1 s brings the total to 0.15 s, past it.
  RunFor(0.05);
  EXPECT_TRUE(view()->CurtainShown()) << "hidden 0.1 s after idleTop";
  RunFor(0.1);
  EXPECT_FALSE(view()->CurtainShown());

  Script("0.1 tap closeLevelUp\n");
  ASSERT_TRUE(RunUntil([&] { return !Loaded("LevelUp") && scenes().canTransit(); }, 10));
  EXPECT_EQ(scenes().ActiveScene(), game::SceneType::Board);
  EXPECT_TRUE(hub()->canRollAgain);
}

// The detail card of every level: its two icons stay off the texts, and the
// description keeps inside the card.
TEST_F(LevelUpFlowTest, TheDetailCardsIconsNeverCoverItsTexts) {
  StartGame(SavedAt(kSecond + 1, 1));
  RunFor(2);
  Script("0.1 tap NetworthBtn\n");
  ASSERT_TRUE(RunUntil([&] { return view() != nullptr && scenes().canTransit(); }, 10));
  ASSERT_TRUE(RunUntil([&] { return !xp().levelUpTransitionPanel->IsShown(); }, 5));
  game::LevelUpViewPanel& v = *view();
  // Works for any widget type, and uses world rectangles so that widgets under different parents
  // can be compared.
  const auto rect = [](auto* widget) {
    return widget->template GetComponent<engine::ui::RectTransform>()->WorldRect();
  };
  const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return !a.Intersect(b).Empty();
  };
  const auto inside = [](const engine::Rect& outer, const engine::Rect& inner) {
    return inner.Left() >= outer.Left() && inner.Right() <= outer.Right() &&
           inner.Top() >= outer.Top() && inner.Bottom() <= outer.Bottom();
  };
  // Levels without an icon skip the overlap checks, so this count keeps the test from passing when
  // no icon was ever shown.
  int withIcon = 0;
  for (int i = 0; i < int(v.levelUpViewItemTemp.size()); ++i) {
    SCOPED_TRACE(i);
    v.ShowItemInPanel(i);
    RunFor(0.6);
    const engine::Rect card = rect(v.ghabZirShowItemPanel);
    const engine::Rect description = rect(v.ShowItemDescription);
    EXPECT_TRUE(inside(card, description)) << "the description inside the card";
    if (v.showItemIconDiscription->gameObject().activeInHierarchy()) {
      ++withIcon;
      EXPECT_FALSE(overlap(rect(v.showItemIconDiscription), description));
      EXPECT_FALSE(overlap(rect(v.showItemIconGhab), rect(v.ShowItemAddingAmount)));
      EXPECT_TRUE(inside(card, rect(v.showItemIconDiscription)));
    }
    v.ClosePanelShowItem();
    RunFor(0.4);
  }
  EXPECT_GT(withIcon, 0) << "a level with an icon was looked at";
}

// A failed opening must neither lose the level-up nor pay it: it stays active with the paid index
// at -1, and plays once the real scene is registered again.
TEST_F(LevelUpFlowTest, ALevelUpTheSceneSwitcherCannotOpenIsQueuedAgain) {
  StartGame(SavedAt(4, -1));
  RunFor(1);
  // A level-up scene with nothing in it is given up by the switcher.
  engine().scenes().RegisterScene("LevelUp", [](engine::Scene&) {});
  xp().GainXp(1, {}, "Build", nullptr, true);
  ASSERT_TRUE(RunUntil([&] { return LogContains("the level-up is queued again"); }, 30));
  ASSERT_TRUE(RunUntil([&] { return !xp().levelUpTransitionPanel->IsShown(); }, 5))
      << "the door opens again over the board";
  EXPECT_TRUE(xp().isActiveLevelup);
  EXPECT_EQ(scenes().ActiveScene(), game::SceneType::Board);
  EXPECT_EQ(Key(game::XpManager::kPaidLevelKey), -1);
  engine().scenes().RegisterScene("LevelUp", game::BuildLevelUpSceneBody);
  ASSERT_TRUE(PlayOneLevelUp());
  EXPECT_EQ(Key(game::XpManager::kPaidLevelKey), 0);
  EXPECT_EQ(data().GetBoardRentCount(), 1);
}

TEST_F(LevelUpFlowTest, AOneLevelTableNeverReadsBeforeItsStart) {
  StartGame(SavedAt(3, -1));
  RunFor(1);
  game::config::LevelUpDataSO table = *data().levelUpDataSO;
  // One entry is left, with threshold 5, so the first level is also the last and has no entry
  // before it.
  table.levelUpDatas.resize(1);
  xp().levelUpDataSO = &table;
  // The highest XP is at the only threshold while the current XP is below it. That is the case in
  // which the bar's lower end would come from the previous level, and here it has to be 0.
  data().SetMaxReachedXP(kFirst);
  data().SetXP(2);
  xp().SetLevelXp();
  EXPECT_TRUE(xp().ReachedMaxLevel());
  EXPECT_EQ(Key("LastLevelXp"), 0) << "no level before the only one";
  EXPECT_EQ(Key("NextLevelXp"), kFirst);
  xp().LoseXp(1);
  EXPECT_EQ(Key("LastLevelXp"), 0);
  // 2 - 1 + 10 would be 11, but the gain is capped at the last threshold, 5, and starts no
  // level-up.
  xp().GainXp(10, {}, "Build", nullptr, false);
  EXPECT_EQ(data().GetXP(), kFirst);
  EXPECT_FALSE(xp().isActiveLevelup);
}

}  // namespace
}  // namespace leveluptest

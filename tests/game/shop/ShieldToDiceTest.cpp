// The shield-to-dice event in the real game: its schedule of activations,
// tokens from the shields above the cap while it runs, the ladder's steps
// reached by the tokens, the purchase that unlocks them and pays its own
// dice, the claims that pay the steps once, and the panel's ladder with its
// arrival animation and scrolling.

#include <cmath>
#include <fstream>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/Text.h"
#include "game/board/Board/DiceManager.h"
#include "game/shop/SpecialOffer/OfferMultiplierInfo.h"
#include "game/shop/SpecialOffer/ShieldToDice/SheildToDIceRewardCard.h"
#include "game/shop/SpecialOffer/ShieldToDice/SheildToDiceView.h"
#include "game/shop/SpecialOffer/ShieldToDice/ShieldToDiceController.h"
#include "game/shop/SpecialOffer/ShieldToDice/ShieldToDiceIcon.h"
#include "game/shop/SpecialOffer/ShieldToDice/ShieldToDiceModel.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Timer/TimerManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/VevivedivRecorder.h"

namespace shieldtodicetest {
namespace {

using game::ShieldToDiceController;
namespace config = game::config;
using Data = config::ShieldToDiceDataSO::ShieldToDiceData;

// Builds one rung of a ladder. The threshold is a total of tokens gained so far, not a distance
// from the rung before, so the rows handed to a ladder must rise.
Data::ShieldToDiceRowReward Step(int32_t tokens, std::vector<config::Reward> rewards) {
  Data::ShieldToDiceRowReward row;
  row.minShieldNeeded = tokens;
  row.rewards = std::move(rewards);
  return row;
}

// Wraps a dice amount as the reward type a row holds, so a row can mix dice with other rewards, as
// the 25-token step of Ladder does.
config::Reward Dice(int32_t n) {
  return config::Reward(config::DiceReward{n});
}

// Steps at 10, 25 and 50 tokens; from the third city; 3 days every 7.
Data Ladder() {
  Data d;
  d.price = 49000;
  // The sum of the dice in the three rows, 5 + 10 + 20; the power-up of the second step is not in
  // it. Change the rows and this number has to follow.
  d.totalDiceRewardCount = 35;
  d.rowRewards = {
      Step(10, {Dice(5)}),
      Step(25,
           {Dice(10), config::Reward(config::PowerUpReward{config::PowerUpType::MegaHeist, 15})}),
      Step(50, {Dice(20)})};
  // Paid by the purchase itself, on top of the steps, so a player who buys and claims the full
  // ladder ends with 100 + 35 dice more.
  d.purchaseDiceRewardCount = 100;
  d.reachCityIndex = 2;
  d.activeDayCount = 3;
  d.daysBetweenActivation = 7;
  return d;
}

// Runs the event inside a started game. The order in a test is: edit table_ if another ladder is
// wanted, call Start, then give tokens. Start replaces the controller's model, so anything set on
// the model earlier would be lost.
class ShieldToDiceTest : public gametest::GameWorld {
 protected:
  // The base goes first because dataDir() is used right after it. The answer "approve" is on disk
  // before a test starts the game, so a purchase goes through without a dialog to tap.
  void SetUp() override {
    GameWorld::SetUp();
    recorder_ = std::make_unique<testsupport::VevivedivRecorder>();
    std::ofstream(dataDir() / "settings.json") << R"({"purchaseConfirm": "approve"})";
    table_.shieldToDiceData = Ladder();
  }
  // Starts in `city` with the test's ladder; the event's schedule runs on it.
  void Start(int city = 2, std::function<void(platform::PlayerPrefs&)> more = {}) {
    // Saves a wallet, a city and a seen tutorial before the game comes up, then puts the test's
    // table in place of the game's own. The model is rebuilt on that table and CheckIfActive is
    // run again, since the start-up had already looked at the schedule with the old one.
    StartGame([&](platform::PlayerPrefs& p) {
      p.SetInt("TotalDice", kDice);
      p.SetInt("CityLevel", city);
      p.SetInt("SeeFinishTotalDiceTutorial", 1);
      // Applied last, so a test can override the defaults above as well as add to them.
      if (more) more(p);
    });
    // A failed ASSERT inside StartGame returns from that function alone. Without this check the
    // lines below would go on to use a game that did not come up.
    if (HasFatalFailure()) return;
    data().ShieldToDiceDataSO = &table_;
    event().model = std::make_unique<game::ShieldToDiceModel>(data());
    event().CheckIfActive();
    RunFor(1);
  }
  // The hub holds the controller through a base type. The cast result is dereferenced unchecked,
  // so this and the helpers built on it need a started game.
  ShieldToDiceController& event() {
    return *dynamic_cast<ShieldToDiceController*>(hub()->shieldToDiceController);
  }
  game::ShieldToDiceModel& model() { return *event().model; }
  game::SheildToDiceView& view() { return *event().view; }
  game::RewardManager& panel() { return *testsupport::AsRewardPanel(ui().rewardManager()); }
  // Asks for the state in the hierarchy, so an icon whose own flag is on but whose parent is
  // switched off counts as hidden.
  bool IconShown() { return event().icon->iconRoot->activeInHierarchy(); }
  // Pays out whatever the reward panel holds. The condition itself does the tapping: on a check
  // where the panel is up, no animation plays and the collect control is enabled, it taps. It ends
  // when nothing shows and no set is pending, so several queued sets are collected in turn. With
  // nothing to collect it succeeds at once, which is why tests compare the wallet afterwards.
  bool CollectPanel() {
    return RunUntil(
        [&] {
          game::RewardManager& p = panel();
          if (testsupport::PanelShown(p) && !testsupport::ShowPlaying(p) &&
              !testsupport::ClaimPlaying(p) && testsupport::CollectInteractable(p))
            testsupport::TapCollect(p);
          return !testsupport::RewardsShowing(p) && !testsupport::PanelShown(p) &&
                 testsupport::PendingSets(p) == 0;
        },
        60);
  }
  // Waits for the board to be idle before using the icon, then expects the panel in the same call,
  // without a frame in between. Tests that look at the first moment of the arrival animation
  // depend on that.
  void OpenPanel() {
    ASSERT_TRUE(RunUntil([&] { return hub()->canRollAgain; }, 10));
    event().ClickOnIcon();
    ASSERT_TRUE(view().IsShown());
  }
  void Buy() {
    view().buyButton->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return model().IsPurchased(); }, 5));
    ASSERT_TRUE(CollectPanel());
  }
  // Cards are indexed like the rows of the ladder, the big last card included. There is no range
  // check, so tests with another ladder size assert the count first.
  game::SheildToDIceRewardCard& Card(int i) {
    return *view().sheildToDiceRewardsItems[std::size_t(i)];
  }
  int DesignCount(const std::string& name) { return recorder_->Count("ShieldToDiceOffer/" + name); }

  // The starting wallet. Expected totals are written as kDice plus the payments, which keeps the
  // source of each amount readable.
  static constexpr int kDice = 500;
  std::unique_ptr<testsupport::VevivedivRecorder> recorder_;
  config::ShieldToDiceDataSO table_;
};

TEST_F(ShieldToDiceTest, ThreeDaysEverySevenRollOverByWholePeriodsWithAFreshState) {
  Start(2);
  // Asserted, not expected, because the next line dereferences the optional.
  ASSERT_TRUE(model().StartTime().has_value());
  const engine::DateTime day0 = *model().StartTime();
  EXPECT_TRUE(event().isActive);
  EXPECT_EQ(DesignCount("Start"), 1);
  struct Case {
    int day;
    bool running;
    int startDay;
  };
  // The starting point is day 0. Day 2 lies within days 0 to 3; day 5 is past the end, so the
  // start moves to day 7 and waits; day 23 skips two periods to 21 and lies within 21 to 24. The
  // rounds share one model, so the third rolls on from day 7. The checked days are at least a day
  // away from an edge, so the seconds between the fixed noon and day0 don't matter.
  for (const Case& c : {Case{2, true, 0}, Case{5, false, 7}, Case{23, true, 21}}) {
    SCOPED_TRACE(c.day);
    // Progress is written anew in each round, so a reset can be told from a state that was empty
    // anyway.
    model().SetTokenCount(7);
    model().SetIsPurchased(true);
    model().SetLastClaimedIndex(0);
    engine().clock().SetUtcNow(
        engine::DateTime(2026, 1, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc).AddDays(c.day));
    event().CheckIfActive();
    EXPECT_EQ(event().isActive, c.running);
    EXPECT_EQ(IconShown(), c.running);
    EXPECT_EQ(*model().StartTime(), day0.AddDays(c.startDay));
    // A moved start day means a new activation, even one that has not begun: on day 5 the tokens,
    // the purchase and the claims are already cleared for day 7. The value -1 stands for no
    // claimed step.
    const bool fresh = c.startDay != 0;
    EXPECT_EQ(model().TokenCount(), fresh ? 0 : 7);
    EXPECT_EQ(model().IsPurchased(), !fresh);
    EXPECT_EQ(model().LastClaimedIndex(), fresh ? -1 : 0);
    EXPECT_EQ(event().finishTime, day0.AddDays(c.startDay + 3));
  }
  // One report from Start and one from day 21. The activation of day 7 was scheduled but the clock
  // jumped over it, so it sends none.
  EXPECT_EQ(DesignCount("Start"), 2) << "once per activation";
}

TEST_F(ShieldToDiceTest, TheEventWaitsForItsCityAndStartsWhenItIsUnlocked) {
  Start(1);
  EXPECT_FALSE(model().StartTime().has_value());
  EXPECT_FALSE(event().isActive);
  EXPECT_FALSE(IconShown());
  // City 1 is still below the ladder's reachCityIndex of 2, so this call must leave the event
  // without a start time.
  event().Activate(1);
  EXPECT_FALSE(model().StartTime().has_value());
  event().Activate(2);
  ASSERT_TRUE(model().StartTime().has_value());
  EXPECT_LE(std::abs((*model().StartTime() - engine().clock().Now()).TotalSeconds()), 1.0)
      << "now, to the second the store keeps";
  EXPECT_TRUE(event().isActive);
  EXPECT_TRUE(IconShown());
  // The hub's countdown is registered under the view's PanelId; starting the event has to set it
  // going without the panel being opened.
  EXPECT_TRUE(hub()->timerManager->IsRunning(view().PanelId));
}

TEST_F(ShieldToDiceTest, ALadderTheScheduleCannotRunOnIsRefusedAtLoad) {
  struct Case {
    const char* what;
    std::function<void(Data&)> spoil;
  };
  // Each entry damages one thing in an otherwise good ladder. In "steps that fall" the thresholds
  // become 10, 25, 20, so the last would be reached before the second.
  const std::vector<Case> cases = {
      {"no period", [](Data& d) { d.daysBetweenActivation = 0; }},
      {"a negative period", [](Data& d) { d.daysBetweenActivation = -7; }},
      {"no length", [](Data& d) { d.activeDayCount = 0; }},
      {"no steps", [](Data& d) { d.rowRewards.clear(); }},
      {"a first step of 0", [](Data& d) { d.rowRewards[0].minShieldNeeded = 0; }},
      {"steps that fall", [](Data& d) { d.rowRewards[2].minShieldNeeded = 20; }},
  };
  // The untouched ladder is the control: a check that refused everything would otherwise pass the
  // loop below.
  EXPECT_EQ(game::ShieldToDiceModel::Problem(Ladder()), "");
  for (const Case& c : cases) {
    // A new copy per case, so the damage of one does not hide whether the next is noticed.
    Data d = Ladder();
    c.spoil(d);
    EXPECT_NE(game::ShieldToDiceModel::Problem(d), "") << c.what;
  }
  // In the game a period of 0 after an activation's end neither hangs the
  // start nor runs the event.
  table_.shieldToDiceData.daysBetweenActivation = 0;
  // The saved start is long past, so the schedule would have to roll forward by whole periods.
  // With a period of 0 each step adds nothing and would never reach the present, hence the refusal
  // before it.
  Start(2,
        [](platform::PlayerPrefs& p) { p.SetString("ShieldToDiceTimer", "2025-01-01 00:00:00"); });
  EXPECT_FALSE(event().isActive);
  EXPECT_FALSE(IconShown());
  EXPECT_TRUE(LogContains("ShieldToDiceDataSO is refused"));
}

TEST_F(ShieldToDiceTest, TokensReachTheStepsAndTheBadgeCountsTheUnclaimed) {
  Start(2);
  event().GainToken(30);
  // Steps are indexed from 0: 30 tokens pass 10 and 25 but not 50, so the last reached is 1. With
  // nothing claimed (-1), the unclaimed count is 1 - (-1) = 2.
  EXPECT_EQ(event().lastReachedStep, 1);
  EXPECT_EQ(event().UnclaimedRewardsCount(), 2);
  EXPECT_TRUE(event().icon->badge->activeSelf());
  EXPECT_EQ(event().icon->notificationCountText->text(), "2");
  EXPECT_EQ(DesignCount("Update"), 1);
  // The report counts steps from 1, so index 1 is sent as 2.
  EXPECT_EQ(recorder_->Named("ShieldToDiceOffer/Update").back().body["Body"]["CurrentStep"], 2);
  event().GainToken(1);
  EXPECT_EQ(DesignCount("Update"), 1) << "no new step, no report";
  EXPECT_EQ(ShieldToDiceController::ClaimText(2), "دریافت همه ) 2 (");
  EXPECT_EQ(ShieldToDiceController::ClaimText(0), "دریافت همه");
  // Progress toward the next step: from 25 to 50 with 31 tokens.
  EXPECT_FLOAT_EQ(event().Progress(1, 31), 6.0f / 25.0f);
  // Before the first step progress runs from 0 to its threshold: 5 of 10 is 0.5. After the last
  // step there is no next threshold, and the bar stays full at 1.
  EXPECT_FLOAT_EQ(event().Progress(-1, 5), 0.5f);
  EXPECT_FLOAT_EQ(event().Progress(2, 60), 1.0f);
}

TEST_F(ShieldToDiceTest, ShieldsAboveTheCapBecomeTokensOnlyWhileTheEventRuns) {
  for (bool running : {true, false}) {
    SCOPED_TRACE(running);
    // Sets up one roll with a known result: the fixed dice 1 and 2 lead to tile 3, the shields are
    // at their cap of 10, and the multiplier is 3, so three shields come in with no room for them.
    Start(2, [](platform::PlayerPrefs& p) {
      p.SetInt("SeeShieldTutorial", 1);
      p.SetString("ShieldedTilesIndex", "3_13_17_22");
      p.SetInt("CustomDiceTest", 1);
      p.SetInt("GameMultiplier", 3);
      p.SetInt("MaxShield", 10);
      p.SetInt("CurrentShield", 10);
    });
    if (!running) {
      // A start one day ahead turns the event off through its own schedule, leaving the rest of
      // the setup identical in both rounds.
      model().SetStartTime(engine().clock().Now().AddDays(1));
      event().CheckIfActive();
    }
    ASSERT_EQ(event().isActive, running);
    dice().SetRollNumber1(1);
    dice().SetRollNumber2(2);
    ASSERT_TRUE(RunUntil([&] { return hub()->canRollAgain; }, 20));
    hub()->RollDice();
    ASSERT_TRUE(
        RunUntil([&] { return data().GetCharacterTileIndex() == 3 && hub()->canRollAgain; }, 30));
    EXPECT_EQ(data().GetCurrentShield(), 10);
    // The roll costs 3 dice and the overflow gives 3 back, so the wallet reads 500 in both rounds
    // and the token count is what tells them apart.
    EXPECT_EQ(data().GetTotalDice(), kDice - 3 + 3) << "the overflow's dice either way";
    EXPECT_EQ(model().TokenCount(), running ? 3 : 0);
    // The game is dropped before its directory is deleted, and the second round then starts
    // without the first one's saves. The purchase settings went with the directory; SetUp runs
    // once per test, so they are written again here.
    process_.reset();
    std::filesystem::remove_all(dataDir());
    std::filesystem::create_directories(dataDir());
    std::ofstream(dataDir() / "settings.json") << R"({"purchaseConfirm": "approve"})";
  }
}

TEST_F(ShieldToDiceTest, OnlyABoughtEventPaysItsStepsAndTheLastClaimEndsIt) {
  Start(2);
  event().GainToken(30);
  OpenPanel();
  // Two steps are waiting, yet the panel offers the purchase and not the claim.
  EXPECT_TRUE(view().buyButton->gameObject().activeSelf());
  EXPECT_FALSE(view().claimButton->gameObject().activeSelf());
  EXPECT_EQ(view().extraDiceCount->text(), "100");
  // A claim before the purchase pays nothing, whatever shows.
  event().ClickOnClaim();
  // A second of play, so a payment that comes late would show up in the checks below.
  RunFor(1);
  EXPECT_EQ(testsupport::PendingSets(panel()), 0);
  EXPECT_EQ(model().LastClaimedIndex(), -1);

  view().buyButton->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return model().IsPurchased(); }, 5));
  // Marked with the hand-over of its dice; the opening plays first.
  EXPECT_EQ(testsupport::PendingSets(panel()), 1);
  EXPECT_FALSE(view().closeButton->interactable());
  RunFor(game::SheildToDiceView::kExtraDiceSeconds + 0.2);
  EXPECT_TRUE(view().closeButton->interactable()) << "the redraw enables the close controls";
  ASSERT_TRUE(CollectPanel());
  // 500 + 100. The two reached steps are not paid by the purchase; they still wait for their
  // claim.
  EXPECT_EQ(data().GetTotalDice(), kDice + 100);
  EXPECT_EQ(DesignCount("Unlocked"), 1);
  EXPECT_FALSE(view().buyButton->gameObject().activeSelf());
  ASSERT_TRUE(view().claimButton->gameObject().activeSelf());
  EXPECT_EQ(view().claimText->text(), "دریافت همه ) 2 (");

  view().claimButton->onClick.Invoke();
  // The index moves before the panel is collected, so a second claim in between finds nothing left
  // to pay.
  EXPECT_EQ(model().LastClaimedIndex(), 1) << "marked with the hand-over of the steps";
  EXPECT_TRUE(Card(0).claimedImage->activeSelf());
  EXPECT_TRUE(Card(1).claimedImage->activeSelf());
  EXPECT_FALSE(view().claimButton->gameObject().activeSelf());
  EXPECT_TRUE(view().dontHaveRewardText->activeSelf());
  ASSERT_TRUE(CollectPanel());
  // The claim pays steps 0 and 1, 5 + 10 dice; the power-up of step 1 does not touch the dice
  // total.
  EXPECT_EQ(data().GetTotalDice(), kDice + 100 + 15);
  EXPECT_TRUE(event().isActive);
  EXPECT_FALSE(event().icon->badge->activeSelf());

  // 30 + 20 = 50 tokens, exactly the last threshold, which counts as reached.
  event().GainToken(20);
  event().ClickOnClaim();
  ASSERT_TRUE(CollectPanel());
  EXPECT_EQ(data().GetTotalDice(), kDice + 100 + 35);
  EXPECT_TRUE(model().ReceivedAllRewards());
  RunFor(1);
  EXPECT_FALSE(event().isActive);
  EXPECT_FALSE(IconShown());
  EXPECT_FALSE(view().IsShown());
  EXPECT_EQ(DesignCount("End"), 1);
  EXPECT_EQ(recorder_->Named("ShieldToDiceOffer/End").back().body["Body"]["Step"], 3);
  // Off until the next activation, also after a restart.
  event().ClickOnClaim();
  // The clock is still within the three active days, so it is the fully claimed ladder that has to
  // keep the event off here.
  event().CheckIfActive();
  EXPECT_FALSE(event().isActive);
}

TEST_F(ShieldToDiceTest, RunningOutOfDiceWithUnclaimedStepsShowsThePanelWithItsBuyControl) {
  Start(2);
  event().FinishedDice();
  // Time enough for a panel that opens with a delay; checking at once would prove little.
  RunFor(2);
  EXPECT_FALSE(view().IsShown()) << "nothing reached";
  // 12 tokens pass the first threshold of 10, so one step is unclaimed and the next call has a
  // reason to open the panel.
  event().GainToken(12);
  event().FinishedDice();
  ASSERT_TRUE(RunUntil([&] { return view().IsShown(); }, 5));
  EXPECT_EQ(event().triggerOpen, "Auto");
  EXPECT_TRUE(view().buyButton->gameObject().activeSelf());
  EXPECT_TRUE(Card(0).LockShown()) << "locked until bought";
}

TEST_F(ShieldToDiceTest, FiveStepsMakeFourCardsAndTheBigOneAndTheNextScrollsIntoView) {
  table_.shieldToDiceData.rowRewards = {Step(1, {Dice(1)}), Step(2, {Dice(2)}), Step(3, {Dice(3)}),
                                        Step(4, {Dice(4)}), Step(5, {Dice(5)})};
  Start(2);
  // Steps 0 to 2 are marked as already shown, so the panel opens at rest and the card states can
  // be read without waiting. The tokens are set directly on the model, past GainToken, so
  // UpdateLastReachedStep has to be called by hand.
  model().SetLastStepIndexShown(2);
  model().SetTokenCount(3);
  event().UpdateLastReachedStep();
  OpenPanel();
  ASSERT_EQ(view().sheildToDiceRewardsItems.size(), 5u);
  EXPECT_EQ(Card(0).clickOnItemButton->gameObject().name(), "ShieldToDiceCard0");
  EXPECT_EQ(Card(3).clickOnItemButton->gameObject().name(), "ShieldToDiceCard3");
  EXPECT_EQ(Card(4).clickOnItemButton->gameObject().name(), "ShieldToDiceBigCard");
  // With steps 0 to 2 reached, the list goes to card 3, the next to reach: 3 / (5 - 2) = 1, the
  // end of the scroll range.
  EXPECT_EQ(view().lastClaimed, 3);
  EXPECT_FLOAT_EQ(view().scrollBar->verticalNormalizedPosition(), 1.0f);
  EXPECT_EQ(Card(3).State(), "idleNextReward");
  EXPECT_EQ(Card(4).State(), "idleLock");
  EXPECT_EQ(Card(2).State(), "idleGettingReward");
  // The position of card i of n is i / (n - 2); short ladders stay in range.
  struct Case {
    int index, cards;
    float position;
  };
  // Card 1 of 5 gives 1/3 and card 1 of 3 gives 1. With two cards the divisor would be 0 and with
  // one it would be negative, so those cases pin down plain results within 0 to 1.
  for (const Case& c : {Case{0, 5, 0}, Case{3, 5, 1}, Case{1, 5, 1.0f / 3}, Case{1, 3, 1},
                        Case{0, 2, 0}, Case{1, 2, 1}, Case{0, 1, 0}})
    EXPECT_FLOAT_EQ(game::SheildToDiceView::ScrollPosition(c.index, c.cards), c.position)
        << c.index << " of " << c.cards;
}

TEST_F(ShieldToDiceTest, TwoNewStepsFillInTurnThenTheNextShowsItsProgressAndOnlyThenTheClaim) {
  Start(2);
  // Set directly, without a payment, so no reward panel for the purchase's own dice gets in the
  // way of the animation.
  model().SetIsPurchased(true);
  event().GainToken(30);
  OpenPanel();
  // Stored when the panel opens, not when the animation ends, so closing it halfway does not bring
  // the same steps back.
  EXPECT_EQ(model().LastStepIndexShown(), 1) << "stored at once";
  EXPECT_FALSE(view().claimButton->interactable());
  // Card 0 fills first (0.4 s), then its segment (0.2 s) and its reach (0.35 s).
  RunFor(0.5);
  EXPECT_FLOAT_EQ(Card(0).fillImage->fillAmount, 1.0f);
  // At 0.5 s the first card's 0.4 s are over, while the second starts after 0.4 + 0.2 + 0.35 =
  // 0.95 s.
  EXPECT_LT(Card(1).fillImage->fillAmount, 1.0f);
  ASSERT_TRUE(RunUntil([&] { return view().claimButton->interactable(); }, 5));
  EXPECT_FLOAT_EQ(Card(1).fillImage->fillAmount, 1.0f);
  // 30 tokens are 5 past the threshold of 25, on a stretch of 25 up to 50.
  EXPECT_FLOAT_EQ(Card(2).fillImage->fillAmount, 5.0f / 25.0f);
  EXPECT_EQ(Card(1).State(), "gettingReward");
  EXPECT_EQ(Card(2).State(), "idleNextReward");
  // Shown once: the next opening does not replay it.
  view().ClosePanel();
  RunFor(1);
  OpenPanel();
  // Checked without running any time: a replay would have the claim disabled at this point.
  EXPECT_TRUE(view().claimButton->interactable());
}

TEST_F(ShieldToDiceTest, ALadderOfTwoStepsAnimatesAndScrollsWithinRange) {
  table_.shieldToDiceData.rowRewards = {Step(2, {Dice(1)}), Step(4, {Dice(2)})};
  Start(2);
  model().SetIsPurchased(true);
  // Four tokens reach both steps at once, so there is no next card to show progress on.
  event().GainToken(4);
  OpenPanel();
  ASSERT_EQ(view().sheildToDiceRewardsItems.size(), 2u);
  ASSERT_TRUE(RunUntil([&] { return view().claimButton->interactable(); }, 5));
  const float position = view().scrollBar->verticalNormalizedPosition();
  // The pair also catches a division by zero in the scroll position: NaN fails both comparisons.
  EXPECT_GE(position, 0.0f);
  EXPECT_LE(position, 1.0f);
  EXPECT_FLOAT_EQ(Card(1).fillImage->fillAmount, 1.0f);
  // Both reached before: the top card only.
  view().ClosePanel();
  RunFor(1);
  view().ShowWherePlayerArrived(1, 1, 1.0f);
  ASSERT_TRUE(RunUntil([&] { return view().claimButton->interactable(); }, 5));
}

TEST_F(ShieldToDiceTest, ScriptedTapsBuyAndClaimTheLadder) {
  Start(2);
  event().GainToken(12);
  ASSERT_TRUE(RunUntil([&] { return hub()->canRollAgain; }, 10));
  // Goes through the real tap targets by name. The second tap comes 0.9 s after the first, which
  // leaves the panel time to open.
  Script("0.1 tap ShieldToDiceIcon\n1.0 tap ShieldToDiceBuyBtn\n");
  ASSERT_TRUE(RunUntil([&] { return model().IsPurchased(); }, 10));
  ASSERT_TRUE(CollectPanel());
  RunFor(1);
  // Being a tap target is more than being active: the control has to be found by the same lookup
  // that scripted taps rely on.
  EXPECT_TRUE(engine::ui::FindTapTarget(*ui_, "ShieldToDiceClaimBtn").has_value());
  Script("0.1 tap ShieldToDiceClaimBtn\n");
  ASSERT_TRUE(RunUntil([&] { return model().LastClaimedIndex() == 0; }, 5));
  ASSERT_TRUE(CollectPanel());
  // 500 + 100 for the purchase + 5 for the first step; 12 tokens reach no further.
  EXPECT_EQ(data().GetTotalDice(), kDice + 100 + 5);
  Script("0.1 tap ShieldToDiceInfoBtn\n");
  RunFor(1);
  EXPECT_TRUE(event().info->IsShown());
  // The info panel lies over the event's panel, so it is closed first and the panel below it
  // afterwards.
  Script("0.1 tap ShieldToDiceInfoCloseBtn\n0.8 tap ShieldToDiceCloseBtn\n");
  RunFor(2);
  EXPECT_FALSE(event().info->IsShown());
  EXPECT_FALSE(view().IsShown());
}

}  // namespace
}  // namespace shieldtodicetest

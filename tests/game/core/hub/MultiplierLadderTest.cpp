// The dice multiplier ladder: the button's cycle, the maximum flag, the
// repairs at start-up, and the ladder in use while the high-roller event runs.

#include <tuple>

#include "game/core/GamePlay/Management/MultiplierLadder.h"
#include "tests/game/core/hub/HubFixture.h"

namespace hubtest {
namespace {

using game::config::GameMultiplierDataSO;

GameMultiplierDataSO ThreeSteps() {
  GameMultiplierDataSO ladder;
  ladder.multiplierState = {{0, 1}, {50, 2}, {100, 5}};
  return ladder;
}

TEST(MultiplierLadder, LookUpsOnTheLadder) {
  const auto ladder = ThreeSteps();
  using game::ladder::FindCurrentMultiplierIndex;
  using game::ladder::FindEligibleMaxMultiplierIndex;
  using game::ladder::IsEligibleForNextMultiplier;
  // multiplier -> index
  for (auto [multiplier, index] : {std::pair{1, 0}, {2, 1}, {5, 2}, {3, -1}, {0, -1}}) {
    EXPECT_EQ(FindCurrentMultiplierIndex(ladder, multiplier), index) << multiplier;
  }
  // dice -> last allowed step
  for (auto [dice, index] : {std::pair{0, 0}, {49, 0}, {50, 1}, {99, 1}, {100, 2}, {5000, 2}}) {
    EXPECT_EQ(FindEligibleMaxMultiplierIndex(ladder, dice), index) << dice;
  }
  GameMultiplierDataSO unreachable;
  unreachable.multiplierState = {{10, 1}, {20, 2}};
  EXPECT_EQ(FindEligibleMaxMultiplierIndex(unreachable, 5), 0);
  // (step, dice) -> the next step is allowed
  for (auto [step, dice, eligible] :
       {std::tuple{0, 50, true}, {0, 49, false}, {1, 100, true}, {2, 1000, false}, {-1, 0, true}}) {
    EXPECT_EQ(IsEligibleForNextMultiplier(ladder, step, dice), eligible) << step << " " << dice;
  }
}

TEST(MultiplierLadder, MaximumFlag) {
  const auto ladder = ThreeSteps();
  struct Case {
    int multiplier, dice;
    bool isMax;
  };
  for (const Case& c :
       {Case{1, 120, false}, Case{1, 60, false}, Case{1, 0, false}, Case{5, 120, true},
        Case{2, 60, true}, Case{2, 120, false}, Case{5, 10, true}, Case{3, 120, false}}) {
    EXPECT_EQ(game::ladder::MultiplierIsMax(ladder, c.multiplier, c.dice), c.isMax)
        << c.multiplier << " with " << c.dice << " dice";
  }
}

class LadderTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    StartHub(true);
  }

  // Presses the multiplier button `times` times; the multipliers it showed.
  std::vector<int> Press(int times) {
    std::vector<int> shown;
    for (int i = 0; i < times; ++i) {
      hub->SetGameMultiplier();
      shown.push_back(dm->GetGameMultiplier());
    }
    return shown;
  }
};

TEST_F(LadderTest, TheButtonCyclesUpWhileTheDiceAllowAndWraps) {
  dm->SetTotalDice(120);
  dm->SetGameMultiplier(1);
  EXPECT_FALSE(hub->MultiplierIsMax());
  EXPECT_EQ(Press(3), (std::vector<int>{2, 5, 1}));
  hub->SetGameMultiplier();
  hub->SetGameMultiplier();
  EXPECT_TRUE(hub->MultiplierIsMax());
  EXPECT_EQ(dm->GetIsMaxMultiplier(), true);

  dm->SetTotalDice(60);
  dm->SetGameMultiplier(1);
  EXPECT_EQ(Press(2), (std::vector<int>{2, 1}));
  hub->SetGameMultiplier();
  EXPECT_TRUE(hub->MultiplierIsMax());
}

TEST_F(LadderTest, ThePressShowsTheNewMultiplierAndReportsIt) {
  dm->SetTotalDice(60);
  dm->SetGameMultiplier(1);
  log.Clear();
  hub->SetGameMultiplier();  // to 2, the highest 60 dice allow
  EXPECT_EQ(log.calls, (std::vector<std::string>{
                           "BottomGameplayMenu::UpdateDiceMultiplierView(1,1)",
                           "NextHeistController::UpdateMultiplier(2)",
                           "SoundManager::PlayAudioClip(37)",  // Change_Multiplier_Max
                       }));
  // The building-icon recorder counts 2 affordable landmarks.
  EXPECT_EQ(sdk->Body("Gameplay/Multiplier"),
            (game::VevivedivMap{{"By", "Player"}, {"BuildNotifCount", 2}, {"Multiplier", 2}}));
  hub->SetGameMultiplier();  // back to 1
  EXPECT_EQ(sound.played.back(), game::SoundType::Change_Multiplier);
}

TEST_F(LadderTest, TheButtonDoesNothingWhileTheGateIsClosed) {
  dm->SetTotalDice(120);
  dm->SetGameMultiplier(1);
  hub->RollDice();
  hub->SetGameMultiplier();
  EXPECT_EQ(dm->GetGameMultiplier(), 1);
  Land();
  hub->ForceStopRollDice();
  hub->SetGameMultiplier();
  EXPECT_EQ(dm->GetGameMultiplier(), 1);
  hub->ContinueRollDice(false);
  hub->SetGameMultiplier();
  EXPECT_EQ(dm->GetGameMultiplier(), 2);
}

TEST_F(LadderTest, AMultiplierNotOnTheLadderGoesToTheFirstStepOnThePress) {
  dm->SetTotalDice(120);
  dm->SetGameMultiplier(3);
  hub->SetGameMultiplier();
  EXPECT_EQ(dm->GetGameMultiplier(), 1);
}

TEST_F(LadderTest, RepairsAfterStartUpOrALadderChange) {
  struct Case {
    int multiplier, dice, repaired;
  };
  for (const Case& c : {Case{5, 60, 2},      // the dice no longer cover step 5
                        Case{5, 120, 5},     // valid: unchanged
                        Case{2, 10, 1},      // below step 2's minimum
                        Case{7, 120, 5},     // not on the ladder: last step at most 7
                        Case{3, 120, 2},     // not on the ladder: last step at most 3
                        Case{4, 10, 1},      // not on the ladder and few dice
                        Case{0, 120, 1}}) {  // below every step: the first
    dm->SetTotalDice(c.dice);
    dm->SetGameMultiplier(c.multiplier);
    hub->SetMaximumValidMultiplier();
    EXPECT_EQ(dm->GetGameMultiplier(), c.repaired) << c.multiplier << " with " << c.dice;
  }
}

TEST_F(HubTest, TheStartSequenceRepairsTheStoredMultiplier) {
  dm->SetTotalDice(60);
  dm->SetGameMultiplier(5);
  StartHub(true);
  EXPECT_EQ(dm->GetGameMultiplier(), 2);
  EXPECT_EQ(log.Count("HighRollerController::SetHighRollerStatus(0,1)"), 1);
}

TEST_F(LadderTest, TheHighRollerLadderIsUsedWhileTheEventRuns) {
  dm->SetTotalDice(25);
  dm->SetGameMultiplier(1);
  highRoller->isRunning = true;  // ladder (0, 1), (10, 3), (20, 10)
  EXPECT_EQ(Press(2), (std::vector<int>{3, 10}));
  EXPECT_TRUE(hub->MultiplierIsMax());
  EXPECT_EQ(log.Count("HighRollerController::ChangeMultiplier(1)"), 1);

  highRoller->isRunning = false;  // the event ends: 10 is not on the normal ladder
  hub->SetMaximumValidMultiplier();
  EXPECT_EQ(dm->GetGameMultiplier(), 1);
}

TEST_F(LadderTest, WithoutALadderTheMultiplierIsOne) {
  dm->gameMultiplierDataSO = nullptr;
  dm->SetTotalDice(120);
  dm->SetGameMultiplier(5);
  hub->SetMaximumValidMultiplier();
  EXPECT_EQ(dm->GetGameMultiplier(), 1);
  EXPECT_TRUE(LogContains("No multiplier ladder is registered"));
}

}  // namespace
}  // namespace hubtest

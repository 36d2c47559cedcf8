// The tutorial engine on the board: step and completion events, the queue of
// starts, dropped displays, the resume after a restart, the full local reset
// of an interrupted intro and the developer's skip.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/CharacterPawn/PawnController.h"
#include "game/board/Tutorial/DialogueBoxScript.h"
#include "game/board/Tutorial/TutorialManager.h"
#include "game/board/UI/BottomGameplayMenu.h"
#include "game/core/Data/PawnJsonData.h"
#include "game/core/Data/TutorialInfo.h"
#include "game/core/config/CitiesMapSO.h"
#include "game/core/config/ConfigAssets.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/board/BoardTestFixture.h"

namespace boardtest {
namespace {

using game::config::TutorialType;

// Looked up from the world passed in, so a test that restarts must call it with the new world and
// not hold on to the manager it got before.
game::TutorialManager& Tutorials(BoardWorld& w) {
  return *w.parts().tutorialManager;
}

// The tutorial design events sent so far.
std::vector<std::string> TutorialEvents(BoardWorld& w) {
  std::vector<std::string> out;
  // rfind with position 0 matches only at the start of the name, so it is a prefix test. Send
  // order and repeats are kept, which lets callers compare the whole list and catch a doubled or
  // misplaced event.
  for (const std::string& name : w.analytics().designs)
    if (name.rfind("Tutorial:", 0) == 0) out.push_back(name);
  return out;
}

// A level-up tutorial of `count` steps, each waiting for the continue button.
WorldOptions LevelUpOfSteps(int count) {
  WorldOptions options;
  // The count is captured by value because the lambda outlives this call: it travels in the
  // returned options and runs when a world is built from them.
  options.tweakConfig = [count](game::config::ConfigAssets& assets) {
    for (auto& info : assets.tutorialDataSO.TutorialData) {
      if (info.tutorialType != TutorialType::LevelUp) continue;
      game::config::TutorialDataSO::TutorialSteps step;
      step.Dialogue = "ادامه بده";
      step.hasSkip = true;
      // assign replaces the configured steps, so the tutorial's length is exactly the count; 0
      // leaves it with no steps at all.
      info.StepsData.assign(std::size_t(count), step);
    }
  };
  return options;
}

void TapContinue(BoardWorld& w) {
  // Frames run before the tap so that a step just entered is set up first. None run after it, so a
  // caller must run some before it checks what the last tap led to.
  w.engine().RunFor(0.1);
  // Invokes the handler directly, without a hit test or a check that the button is showing; a test
  // that needs the tutorial to be running asserts that itself.
  Tutorials(w).SkipBtn->onClick.Invoke();
}

TEST_F(BoardTest, EveryStepAndTheCompletionSendTheirNumberedEvent) {
  struct Case {
    int steps;
    std::vector<std::string> events;
  };
  std::vector<std::string> thirteen;
  // Each step sends its index plus one and the completion sends the step count plus one: 13 steps
  // give 1 to 13 and then 14 for the end. With no steps the completion is number 1, as in the
  // first case.
  for (int i = 1; i <= 14; ++i) thirteen.push_back("Tutorial:Levelup:" + std::to_string(i));
  const Case cases[] = {{0, {"Tutorial:Levelup:1"}}, {13, thirteen}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    // A new world for each case, so the events of one case are not counted in the next.
    BoardWorld& w = Restart(LevelUpOfSteps(c.steps));
    bool continued = false;
    Tutorials(w).StartLevelUpTutorial([&] { continued = true; });
    w.engine().RunFor(0.6);
    for (int i = 0; i < c.steps; ++i) {
      ASSERT_TRUE(Tutorials(w).IsActive());
      TapContinue(w);
    }
    w.engine().RunFor(0.1);
    EXPECT_FALSE(Tutorials(w).IsActive());
    EXPECT_TRUE(continued) << "the level-up panel goes on";
    EXPECT_EQ(TutorialEvents(w), c.events);
    const auto* progress = Tutorials(w).Progress(TutorialType::LevelUp);
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isCompleted);
    // At completion the saved step is one past the last index: after 13 steps, indexes 0 to 12, it
    // is 13, and with no steps it is 0.
    EXPECT_EQ(progress->step, c.steps);
  }
}

TEST_F(BoardTest, TheAlbumTutorialStartedOnTheBoardSendsItsSecondStepOnce) {
  BoardWorld& w = Start();
  Tutorials(w).StartTutorial(TutorialType::Album, -1);
  w.engine().RunFor(0.5);
  ASSERT_EQ(Tutorials(w).Step, 1) << "the board skips the build view's step";
  // The event number is the step's index plus one, so step 1 sends 2. Comparing the whole list
  // also proves that the skipped step 0 sent nothing.
  EXPECT_EQ(TutorialEvents(w), std::vector<std::string>{"Tutorial:Album:2"});
  EXPECT_EQ(w.data().GetSeeAlbumTutorial(), 1);
}

TEST_F(BoardTest, TheIntroReportsTheCityThePlayerIsIn) {
  WorldOptions options;
  options.tutorialsSeen = false;
  options.savedState = [](platform::PlayerPrefs& prefs) { prefs.SetInt("CityLevel", 1); };
  BoardWorld& w = Start(options);
  w.engine().RunFor(0.1);
  ASSERT_EQ(Tutorials(w).ActiveType(), TutorialType::Intro);
  // CityLevel is a zero-based index into the city list, so level 1 is the second entry; a
  // hard-coded first city would give another name.
  const std::string city = w.data().citiesMapSO->cityMapDatas[1].cityName;
  EXPECT_EQ(w.sdk().Count("City/" + city + "/Start"), 1) << "the first city's name was sent";
}

TEST_F(BoardTest, AStartWhileATutorialRunsWaitsForItsEnd) {
  BoardWorld& w = Start(LevelUpOfSteps(2));
  bool continued = false;
  Tutorials(w).StartLevelUpTutorial([&] { continued = true; });
  w.engine().RunFor(0.6);
  ASSERT_TRUE(Tutorials(w).IsActive());
  // This request arrives in the middle of the level-up tutorial. It must neither replace it nor be
  // lost: the checks below want the level-up completed, its callback run, and then this type
  // active.
  Tutorials(w).StartTutorial(TutorialType::FinishedTotalDice, -1);
  w.engine().RunFor(0.1);
  EXPECT_EQ(Tutorials(w).ActiveType(), TutorialType::LevelUp) << "the running one goes on";
  TapContinue(w);
  TapContinue(w);
  w.engine().RunFor(0.1);
  EXPECT_TRUE(continued) << "the replaced level-up would never have continued";
  EXPECT_TRUE(Tutorials(w).Progress(TutorialType::LevelUp)->isCompleted);
  ASSERT_TRUE(Tutorials(w).IsActive());
  EXPECT_EQ(Tutorials(w).ActiveType(), TutorialType::FinishedTotalDice);
}

TEST_F(BoardTest, AStepLeftBeforeItsDialogueShowsNeverShowsIt) {
  BoardWorld& w = Start();
  game::TutorialManager& t = Tutorials(w);
  // The heist's step 4 shows after 4 s, step 5 after 1.5 s, step 6 at once.
  t.StartTutorial(TutorialType::Heist, 3);
  // Half a second is enough to enter step 4 but far short of its 4 s delay, so its dialogue is
  // still pending when the step is left. The start argument is the step before the one entered: 3
  // leads to 4, as -1 leads to 0.
  w.engine().RunFor(0.5);
  ASSERT_EQ(t.Step, 4);
  // No frame runs between the two calls, so step 5 is left with its 1.5 s delay pending as well.
  t.NextStep();
  t.NextStep();
  ASSERT_EQ(t.Step, 6);
  const std::string shown = t._dialogueBoxScript->txtDialogueBox->text();
  // Five seconds outlast both pending delays, so a display that had not been dropped would have
  // overwritten step 6's text by now.
  w.engine().RunFor(5);
  EXPECT_EQ(t.Step, 6);
  EXPECT_EQ(t._dialogueBoxScript->txtDialogueBox->text(), shown);
  // Without this the comparison above would also pass if the box had held some older text all
  // along.
  EXPECT_EQ(shown, w.data().tutorialDataSO->TutorialData[3].StepsData[6].Dialogue);
}

TEST_F(BoardTest, ARestartResumesOnlyTheFirstUnfinishedTutorial) {
  struct Case {
    const char* name;
    std::vector<TutorialType> started;  // in list order
    int tile;                           // the pawn's tile after the restart
    bool resumes;
    TutorialType resumed;
  };
  const Case cases[] = {
      {"shield", {TutorialType::Shield}, 15, true, TutorialType::Shield},
      {"heist", {TutorialType::Heist}, 19, true, TutorialType::Heist},
      {"level-up first", {TutorialType::Heist, TutorialType::LevelUp}, 3, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardWorld& first = Restart();
    auto list = std::make_shared<std::vector<game::TutorialInfo>>();
    for (int value = 0; value <= int(TutorialType::Album); ++value) {
      game::TutorialInfo entry;
      entry.type = TutorialType(value);
      list->push_back(entry);
    }
    for (TutorialType type : c.started)
      for (auto& entry : *list)
        if (entry.type == type) entry.isStarted = true;
    if (!c.resumes) {
      // The level-up entry moves ahead of the heist in the list.
      auto levelUp = std::find_if(list->begin(), list->end(),
                                  [](auto& e) { return e.type == TutorialType::LevelUp; });
      // Rotating this one-element range brings the level-up entry to the front and shifts those
      // before it back by one, keeping their order. The heist is then the second unfinished entry,
      // and it must not resume in place of the first.
      std::rotate(list->begin(), levelUp, levelUp + 1);
    }
    first.data().TutorialInfoJson = list;
    // Tile 3 is neither resume tile, so a resume shows as a move to 15 or 19, and the case that
    // resumes nothing shows as the pawn staying put.
    first.data().SetCharacterTileIndex(3);
    first.data().SavePlayerState(true);
    BoardWorld& w = Restart();
    w.engine().RunFor(0.1);
    EXPECT_EQ(w.data().GetCharacterTileIndex(), c.tile);
    EXPECT_EQ(Tutorials(w).IsActive(), c.resumes);
    if (c.resumes) {
      EXPECT_EQ(Tutorials(w).ActiveType(), c.resumed);
      EXPECT_EQ(Tutorials(w).Step, 0) << "from its first step";
    }
  }
}

TEST_F(BoardTest, AnInterruptedIntroWipesTheGameButTheAccountAndDayCounters) {
  WorldOptions options;
  options.savedState = [](platform::PlayerPrefs& prefs) {
    prefs.SetInt("EnterDay", 7);
    prefs.SetString("LastEnterDay", "2025-12-30 08:00:00");
    prefs.SetInt("IsSeeSignUpOnSplash", 1);
    prefs.SetString("UserPhoneNumber", "09120000000");
    prefs.SetString("TotalMoney", "99999");
    prefs.SetInt("CharacterTileIndex", 12);
    prefs.SetInt("SomeFeatureCounter", 5);
  };
  {
    // The inner block ends this reference's life before the restart, so the old world cannot be
    // used by mistake afterwards.
    BoardWorld& first = Start(options);
    first.data().SetUserAuthToken("token-kept");
    first.data().PawnJson->ActivePawnIndex = 11;
    first.data().PawnJson->UnlockedPawnIndexes = {11};
    // Started but not completed is what marks the intro as interrupted; this flag has to be in the
    // save for the next start to wipe the game.
    for (auto& entry : *first.data().TutorialInfoJson)
      if (entry.type == TutorialType::Intro) entry.isStarted = true;
    first.data().SavePlayerState(true);
  }
  BoardWorld& w = Restart();
  platform::PlayerPrefs& prefs = w.prefs();
  EXPECT_EQ(prefs.GetInt("EnterDay", 0), 7);
  EXPECT_EQ(prefs.GetString("LastEnterDay", ""), "2025-12-30 08:00:00");
  EXPECT_EQ(prefs.GetInt("IsSeeSignUpOnSplash", 0), 1);
  EXPECT_EQ(prefs.GetString("UserPhoneNumber", ""), "09120000000");
  EXPECT_EQ(w.data().GetUserAuthToken(), "token-kept");
  EXPECT_EQ(prefs.GetInt("isSeenTrailer", 0), 1);
  // An arbitrary key stands for whatever is not on the kept list. HasKey proves that it was
  // deleted, where reading it with a default of 0 could not tell that from a stored 0.
  EXPECT_FALSE(prefs.HasKey("SomeFeatureCounter"));
  EXPECT_EQ(w.data().GetTotalMoney(), 2500u) << "a fresh wallet";
  EXPECT_EQ(w.data().GetCharacterTileIndex(), 0);
  EXPECT_TRUE(w.data().PawnJson->UnlockedPawnIndexes.empty());
  EXPECT_EQ(w.data().GetSeeIntroTutorial(), 0);
  w.engine().RunFor(0.1);
  EXPECT_TRUE(Tutorials(w).IsActive()) << "the intro starts over";
  EXPECT_EQ(Tutorials(w).ActiveType(), TutorialType::Intro);
  // The pawn chosen in the restarted intro is saved in the store's document.
  auto& pawns = *w.parts().pawnController;
  // The pawn is unlocked first and then made active. Both changes are read back through the data
  // manager, so a controller still holding the document from before the wipe would fail here.
  pawns.GetNewPawn(game::config::PawnType::Car);
  pawns.ChangeActivePawn(game::config::PawnType::Car);
  EXPECT_EQ(w.data().PawnJson->ActivePawnIndex, int(game::config::PawnType::Car));
  EXPECT_EQ(w.data().PawnJson->UnlockedPawnIndexes, std::vector<int>{4});
}

TEST_F(BoardTest, SkipAllMarksEveryTutorialDoneAndLetsTheRunningOneFinish) {
  BoardWorld& w = Start(LevelUpOfSteps(2));
  game::TutorialManager& t = Tutorials(w);
  t.StartTutorial(TutorialType::LevelUp, -1);
  w.engine().RunFor(0.1);
  // Set by hand so that the later check for 0 shows the skip clearing it, not a value that was 0
  // from the start.
  w.data().SetControlRollTutorial(1);
  t.SkipAllTutorial();
  // The skip marks progress but does not close the tutorial on screen: its two steps still need
  // their two taps below.
  EXPECT_TRUE(t.IsActive());
  for (const auto& info : w.data().tutorialDataSO->TutorialData) {
    const auto* progress = t.Progress(info.tutorialType);
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isCompleted);
  }
  // The keys are spelled as they are stored, with mixed capitals, so they must not be made
  // uniform. The default of 0 makes a missing key fail.
  for (const char* key :
       {"seeIntroTutorial", "SeeShutdownTutorial", "SeeShieldTutorial", "SeeHeistTutorial",
        "SeeFinishTotalDiceTutorial", "seeLevelupTutorial", "ActiveGameMultiplierKey",
        "SeeGameMultiplierTutorial", "SeeAlbumTutorial"})
    EXPECT_EQ(w.prefs().GetInt(key, 0), 1) << key;
  EXPECT_EQ(w.data().GetControlRollTutorial(), 0);
  TapContinue(w);
  TapContinue(w);
  w.engine().RunFor(0.1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(BoardTest, TheMultiplierTutorialHoldsItsFirstStepUntilTheMultiplierIsBackToOne) {
  WorldOptions options;
  options.savedState = [](platform::PlayerPrefs& prefs) {
    prefs.SetInt("CityLevel", 1);
    prefs.SetInt("TotalDice", 500);
    prefs.SetInt("SeeGameMultiplierTutorial", 0);
  };
  BoardWorld& w = Start(options);
  game::TutorialManager& t = Tutorials(w);
  auto& bar = *w.parts().bottomGameplayMenu;
  ASSERT_FALSE(bar.MultiDice->activeSelf()) << "the multiplier starts switched off";
  // The first chance tile outside the first city: a dice card, then the tutorial.
  ASSERT_TRUE(w.RollWithFaces(3, 4));
  // The condition also does work: each check plays the waiting flows, without which the card could
  // hold up the tutorial behind it.
  ASSERT_TRUE(w.engine().RunUntil([&] {
    w.PlayFlows();
    return t.IsActive();
  }));
  EXPECT_EQ(w.data().GetActiveGameMultiplierKey(), 1);
  EXPECT_TRUE(bar.MultiDice->activeSelf()) << "the multiplier button appears";
  EXPECT_EQ(t.ActiveType(), TutorialType::GameMultiplier);
  w.engine().RunFor(0.1);
  int taps = 0;
  // The tap limit ends the loop if the step is never left; the final check for step 1 then fails
  // instead of the test hanging.
  while (t.Step == 0 && taps < 20) {
    bar.BtnMultiDice->onClick.Invoke();
    ++taps;
    // Checked before more frames run, so this covers the tap itself; a step left during the frames
    // below at a multiplier above 1 is caught by the final multiplier check.
    if (w.data().GetGameMultiplier() > 1) {
      EXPECT_EQ(t.Step, 0) << "held at multiplier above 1";
    }
    w.engine().RunFor(0.1);
  }
  // A single tap would mean that the step was left on the first press, without waiting for the
  // multiplier to come round to 1 again.
  EXPECT_GT(taps, 1) << "the first tap moved the multiplier up";
  EXPECT_EQ(w.data().GetGameMultiplier(), 1);
  EXPECT_EQ(t.Step, 1);
}

}  // namespace
}  // namespace boardtest

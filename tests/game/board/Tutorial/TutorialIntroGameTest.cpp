// A fresh install of the whole game, driven only by taps on the buttons the
// tutorials point at, by their names: the intro in the build view, the pawn
// choice, the two scripted rolls, then the first shutdown with its tutorial;
// a relaunch does not show the finished intro again. The shield step's box
// at the shield's tile and the build badge held back while the HUD is locked.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/Board/DiceManager.h"
#include "game/board/Camera/Cinetouch.h"
#include "game/board/Tutorial/DialogueBoxScript.h"
#include "game/board/Tutorial/TutorialManager.h"
#include "game/city/BuildScene/BuildingIconManager.h"
#include "game/core/Features/Board/IBoardTile.h"
#include "game/core/Features/Board/IPawnController.h"
#include "game/core/Features/City/IBuildingIconManager.h"
#include "game/core/Features/City/IShutdownManager.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Sound/SoundManager.h"
#include "tests/support/GameWorld.h"

namespace gametest {
namespace {

using game::SoundType;
using game::config::TutorialType;

class TutorialGameTest : public GameWorld {
 protected:
  game::TutorialManager& Tutorials() {
    return *dynamic_cast<game::TutorialManager*>(hub()->tutorialManager);
  }
  // Taps the named button once it can be tapped.
  bool TapWhenShown(const std::string& name, double maxSeconds = 30) {
    const bool shown = RunUntil(
        [&] {
          return engine().ui() && engine::ui::FindTapTarget(*engine().ui(), name).has_value();
        },
        maxSeconds);
    if (!shown) return false;
    Script("0 tap " + name);
    RunFor(0.3);
    return true;
  }
  bool AtStep(TutorialType type, int step) {
    return RunUntil([&] {
      return Tutorials().IsActive() && Tutorials().ActiveType() == type && Tutorials().Step == step;
    });
  }
  // Rolls and returns the faces thrown and the tile the walk ended on.
  struct Landing {
    std::pair<int, int> faces;
    int tile;
  };
  Landing RollWhenPointedAt(TutorialType type, int stepAfter) {
    EXPECT_TRUE(TapWhenShown("BtnRollDice"));
    const std::pair<int, int> faces{dice().GetRollNumber1(), dice().GetRollNumber2()};
    EXPECT_TRUE(RunUntil([&] {
      return !Tutorials().IsActive() || Tutorials().ActiveType() != type ||
             Tutorials().Step >= stepAfter;
    }));
    return {faces, data().GetCharacterTileIndex()};
  }
  // A fresh install tapped through the intro to the first shutdown's hit:
  // the shutdown tutorial explains the reward (its step 4).
  void PlayIntoTheShutdownHit() {
    tutorialsSeen = false;
    StartGame();
    ASSERT_TRUE(AtStep(TutorialType::Intro, 0));
    EXPECT_FALSE(game::Cinetouch::GateOpen()) << "the board's view is held while a tutorial runs";
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(TapWhenShown("TutorialSkipBtn")) << i;
    ASSERT_TRUE(AtStep(TutorialType::Intro, 3));
    ASSERT_TRUE(TapWhenShown("BuildingCard4")) << "the first build";
    ASSERT_TRUE(AtStep(TutorialType::Intro, 4));
    ASSERT_TRUE(TapWhenShown("BuildingCard4")) << "the second build";
    ASSERT_TRUE(AtStep(TutorialType::Intro, 5));
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(TapWhenShown("TutorialSkipBtn")) << i;
    ASSERT_TRUE(TapWhenShown("backToBoardButton"));
    ASSERT_TRUE(AtStep(TutorialType::Intro, 8)) << "back on the board, the pawn choice";
    ASSERT_TRUE(TapWhenShown("secondOptionPawn"));
    ASSERT_TRUE(AtStep(TutorialType::Intro, 9));
    EXPECT_EQ(hub()->pawnController->GetActivePawnType(), game::config::PawnType::Car);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(TapWhenShown("TutorialSkipBtn")) << i;
    ASSERT_TRUE(AtStep(TutorialType::Intro, 11));

    const Landing first = RollWhenPointedAt(TutorialType::Intro, 12);
    EXPECT_EQ(first.faces, std::make_pair(5, 1));
    EXPECT_EQ(first.tile, 6);
    ASSERT_TRUE(TapWhenShown("BtnRollDice"));
    EXPECT_EQ(std::make_pair(dice().GetRollNumber1(), dice().GetRollNumber2()),
              std::make_pair(3, 6));
    // The intro ends as the pawn reaches tile 15, before its railroad's raid.
    ASSERT_TRUE(RunUntil([&] { return data().GetSeeIntroTutorial() == 1; }));
    EXPECT_EQ(board().PawnTileIndex(), 15);
    EXPECT_FALSE(hub()->shutDownManager()) << "the raid opens after the intro's end";
    EXPECT_EQ(data().GetControlRollTutorial(), 0);

    // The shutdown with its tutorial, tapped through the same way.
    ASSERT_TRUE(AtStep(TutorialType::Shutdown, 0));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(TapWhenShown("TutorialSkipBtn")) << i;
    ASSERT_TRUE(AtStep(TutorialType::Shutdown, 3));
    ASSERT_TRUE(RunUntil([&] {
      for (int i = 0; i < 5; ++i)
        if (engine::ui::FindTapTarget(*engine().ui(), "ShutdownTarget" + std::to_string(i))) {
          Script("0 tap ShutdownTarget" + std::to_string(i));
          return true;
        }
      return false;
    }));
    ASSERT_TRUE(AtStep(TutorialType::Shutdown, 4));
  }
};

TEST_F(TutorialGameTest, AFreshInstallTappedThroughByNamePlaysTheIntoIntoTheFirstShutdown) {
  ASSERT_NO_FATAL_FAILURE(PlayIntoTheShutdownHit());
  ASSERT_TRUE(TapWhenShown("TutorialSkipBtn"));
  const uint64_t before = data().GetTotalMoney();
  ASSERT_TRUE(TapWhenShown("ShutdownCollectBtn"));
  ASSERT_TRUE(AtStep(TutorialType::Shield, 0)) << "back on the board, the shield follows";
  EXPECT_GT(data().GetTotalMoney(), before);
  EXPECT_EQ(data().GetSeeShutdownTutorial(), 1);

  // A relaunch: no intro again, the shield's turn resumes on tile 15.
  const uint64_t money = data().GetTotalMoney();
  script_.reset();
  process_.reset();
  RestartEngine();
  StartGame();
  RunFor(1);
  EXPECT_EQ(data().GetTotalMoney(), money) << "nothing wiped, nothing paid again";
  EXPECT_EQ(data().GetCharacterTileIndex(), 15);
  ASSERT_TRUE(AtStep(TutorialType::Shield, 0));
  EXPECT_EQ(Tutorials().Progress(TutorialType::Intro)->isCompleted, true);
}

TEST_F(TutorialGameTest, TheHitsSuccessSoundHoldsItsOwnChannelWhileTheRewardIsExplained) {
  ASSERT_NO_FATAL_FAILURE(PlayIntoTheShutdownHit());
  game::SoundManager* sound = game::SoundManager::instance();
  ASSERT_NE(sound, nullptr);
  // The machine's attack sets off a frame after the tap, with the sound.
  ASSERT_TRUE(
      RunUntil([&] { return sound->ChannelPlaying(SoundType::Shutdown_Successful) != -1; }, 1))
      << "the hit plays its success sound";
  const int success = sound->ChannelPlaying(SoundType::Shutdown_Successful);
  engine::audio::AudioSource& held = *sound->sfxSource[std::size_t(success)];
  // A newer effect with a clean-up of its own, started after the hit's.
  sound->PlayAudioClip(SoundType::General_CloseBtn);
  const int newer = sound->ChannelPlaying(SoundType::General_CloseBtn);
  ASSERT_NE(newer, -1);
  ASSERT_NE(newer, success);

  RunFor(3.2);
  EXPECT_TRUE(held.isPaused()) << "the success sound pauses while the reward is explained";
  EXPECT_FALSE(sound->sfxSource[std::size_t(newer)]->hasClip())
      << "the newer effect played out and its own clean-up freed its channel";
  // Long past the clip's length the paused clip still holds its channel.
  RunFor(held.clip()->length() + 1);
  EXPECT_TRUE(held.isPaused());
  EXPECT_TRUE(held.hasClip());
  EXPECT_EQ(sound->ChannelPlaying(SoundType::Shutdown_Successful), success);

  // The next step resumes it; it plays out and its clean-up frees the channel.
  ASSERT_TRUE(TapWhenShown("TutorialSkipBtn"));
  ASSERT_TRUE(AtStep(TutorialType::Shutdown, 5));
  EXPECT_TRUE(held.isPlaying() || !held.hasClip());
  ASSERT_TRUE(RunUntil([&] { return !held.hasClip(); }, held.clip() ? held.clip()->length() : 5));
  EXPECT_EQ(sound->ChannelPlaying(SoundType::Shutdown_Successful), -1);
}

TEST_F(TutorialGameTest, TheShieldStepsBoxStandsAtTheShieldTileAndItsRollLandsThere) {
  StartGame([](platform::PlayerPrefs& prefs) { prefs.SetInt("CharacterTileIndex", 15); });
  const std::vector<int> shielded = data().GetShieldedTilesIndex();
  ASSERT_NE(std::find(shielded.begin(), shielded.end(), 19), shielded.end())
      << "the first shield waits on tile 19 for its tutorial";
  Tutorials().StartTutorial(TutorialType::Shield, -1);
  ASSERT_TRUE(AtStep(TutorialType::Shield, 0));
  ASSERT_TRUE(TapWhenShown("TutorialSkipBtn"));
  ASSERT_TRUE(AtStep(TutorialType::Shield, 1));
  RunFor(0.2);

  const engine::Vector3 centre = board().TileAt(19)->GetTileCenter()->position();
  const engine::Vector2 tile = ui().activeCamera.WorldToScreen({centre.x, centre.y});
  ASSERT_GT(std::abs(tile.y - Tutorials().defaultAnchor.y), 50.f)
      << "the tile must stand apart from the default anchor for the check to mean anything";
  game::DialogueBoxScript& box = *Tutorials()._dialogueBoxScript;
  ASSERT_TRUE(box.IsShown());
  const auto& step = data().tutorialDataSO->TutorialData[2].StepsData[1];
  EXPECT_FLOAT_EQ(box.BoxTransform->position().y, tile.y + step.BoxOffset.y);
  EXPECT_FLOAT_EQ(box.BoxTransform->position().x, Tutorials().defaultAnchor.x + step.BoxOffset.x);

  const Landing landing = RollWhenPointedAt(TutorialType::Shield, 2);
  EXPECT_EQ(landing.faces, std::make_pair(1, 3));
  EXPECT_EQ(landing.tile, 19);
}

TEST_F(TutorialGameTest, TheBuildBadgeHidesWhileATutorialLocksTheHudAndComesBackAtItsEnd) {
  StartGame([](platform::PlayerPrefs& prefs) {
    prefs.SetString("TotalMoney", "50000000");
    prefs.SetInt("seeLevelupTutorial", 0);
  });
  auto& badge = *dynamic_cast<game::BuildingIconManager*>(hub()->buildingIconManager);
  RunFor(0.5);
  ASSERT_TRUE(badge.buildButtonNotifGO->activeSelf()) << "the cash affords builds";

  bool continued = false;
  Tutorials().StartLevelUpTutorial([&] { continued = true; });
  ASSERT_TRUE(AtStep(TutorialType::LevelUp, 0));
  RunFor(0.1);
  EXPECT_FALSE(badge.buildButtonNotifGO->activeSelf()) << "hidden by the HUD's lock";
  hub()->currencyManager->AddMoney(1000, nullptr, false, false, false, 0);
  RunFor(0.5);
  EXPECT_FALSE(badge.buildButtonNotifGO->activeSelf()) << "not recomputed while it runs";

  const int steps = int(Tutorials().StepCount());
  for (int i = 0; i < steps; ++i) ASSERT_TRUE(TapWhenShown("TutorialSkipBtn")) << i;
  ASSERT_TRUE(RunUntil([&] { return !Tutorials().IsActive(); }));
  EXPECT_TRUE(continued);
  EXPECT_TRUE(badge.buildButtonNotifGO->activeSelf()) << "shown again once the HUD is unlocked";
  EXPECT_EQ(badge.notifNumberTxt->text(),
            std::to_string(badge.GetBuildNotifCount(data().GetTotalMoney())));
}

}  // namespace
}  // namespace gametest

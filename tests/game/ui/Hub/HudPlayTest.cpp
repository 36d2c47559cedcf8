// Playing through the HUD of the real game: the multiplier stepped by taps
// on its button and spent by a tap on the roll button, the raids that do not
// happen giving the turn back, the testers' tools behind their flags, and
// the HUD and the exit dialog drawn around the board.

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/Text.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/Board/DiceManager.h"
#include "game/board/UI/BottomGameplayMenu.h"
#include "game/board/UI/MultiPlierUI.h"
#include "game/core/GamePlay/Management/SceneController.h"
#include "game/ui/Hub/TopMenu.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Panels/PanelLook.h"
#include "game/ui/Tester/TestDicePanelScript.h"
#include "game/ui/Transitions/TransitionPanelManager.h"
#include "tests/support/GameWorld.h"

namespace gametest {
namespace {

class HudPlayTest : public GameWorld {
 protected:
  bool Covered() { return ui().transitions->IsCovering(); }
  bool HasTapTarget(const std::string& name) {
    return engine::ui::FindTapTarget(*ui_, name).has_value();
  }
  // The next roll's faces, as the testers' dice give them.
  void NextFaces(int first, int second) {
    data().Prefs().SetInt("CustomDiceTest", 1);
    dice().SetRollNumber1(first);
    dice().SetRollNumber2(second);
  }
  bool RunUntilIdle(double seconds = 30) {
    return RunUntil([&] { return !board().IsWalking() && hub()->canRollAgain; }, seconds);
  }
};

TEST_F(HudPlayTest, TheMultiplierButtonStepsTheLadderAndTheRollButtonSpendsThatMany) {
  StartGame([](platform::PlayerPrefs& p) {
    p.SetInt("ActiveGameMultiplierKey", 1);
    p.SetInt("TotalDice", 50);
  });
  game::BottomGameplayMenu& menu = bar();
  game::MultiPlierUI& box = *menu.multiPlierUI;
  ASSERT_TRUE(HasTapTarget("BtnMultiDice"));
  NextFaces(1, 2);  // a plain property, which gives the turn back by itself
  Script(
      "0.5 tap BtnMultiDice\n"
      "1.5 tap BtnMultiDice\n"
      "3.5 tap BtnRollDice\n");
  RunFor(0.6);
  EXPECT_EQ(data().GetGameMultiplier(), 2);
  EXPECT_TRUE(box.IsShown());
  EXPECT_EQ(box.NormalNumberText->text(), "2");
  RunFor(1.0);
  EXPECT_EQ(data().GetGameMultiplier(), 3) << "50 dice allow 3 next";
  EXPECT_EQ(menu.txtDiceMultiplier->text(), "3");
  RunFor(1.3);  // 1.5 s after the first press, 0.9 s after the second
  EXPECT_TRUE(box.IsShown()) << "the box stays 1.5 s after the latest change";
  RunFor(0.45);
  EXPECT_FALSE(box.IsShown());

  RunFor(0.3);
  EXPECT_EQ(data().GetTotalDice(), 47) << "the roll spent the multiplier's 3 dice";
  EXPECT_NE(menu.txtDiceTotal->text().find("/ 47"), std::string::npos) << menu.txtDiceTotal->text();
  ASSERT_TRUE(RunUntilIdle());
}

TEST_F(HudPlayTest, ARaidThatDoesNotHappenGivesTheTurnBack) {
  StartGame([](platform::PlayerPrefs& p) { p.SetInt("TotalDice", 50); });
  // Raid scenes with nothing in them, as a feature left out would leave them.
  engine().scenes().RegisterScene("ShutDown", [](engine::Scene&) {});
  engine().scenes().RegisterScene("Heist", [](engine::Scene&) {});
  RunFor(1);
  auto rollTo = [&](int first, int second) {
    NextFaces(first, second);
    ASSERT_TRUE(hub()->canRollAgain);
    hub()->RollDice();
  };

  // The raid scenes have nothing in them: the clouds cover the switch,
  // lift again, and the board is the player's.
  rollTo(2, 3);  // railroad 5
  ASSERT_TRUE(RunUntil([&] { return Covered(); }, 10));
  EXPECT_FALSE(hub()->canRollAgain);
  ASSERT_TRUE(RunUntilIdle(10));
  EXPECT_EQ(board().CharacterTileStand, 5);
  EXPECT_EQ(scenes().ActiveScene(), game::SceneType::Board);
  RunFor(1.1);
  EXPECT_FALSE(Covered());

  // Refused at once: another transition holds the lock (here one that the
  // engine never finishes).
  engine().scenes().RegisterScene("Blocker", [](engine::Scene& s) { s.CreateGameObject("x"); });
  auto blocker = engine().scenes().LoadSceneAsync("Blocker", engine::LoadSceneMode::Additive);
  blocker->allowSceneActivation = false;
  scenes().LoadSceneCommunityChest(nullptr, nullptr, 0, 0.5f);
  rollTo(4, 6);  // railroad 15
  ASSERT_TRUE(RunUntil([&] { return board().CharacterTileStand == 15; }, 10));
  ASSERT_TRUE(RunUntilIdle(2)) << "the refused raid gave the turn back at once";
  EXPECT_FALSE(scenes().canTransit());

  // Stuck: accepted, never completed, abandoned after the timeout.
  ASSERT_TRUE(RunUntil([&] { return scenes().canTransit(); }, 30));
  rollTo(4, 6);  // railroad 25
  ASSERT_TRUE(RunUntil([&] { return Covered(); }, 10));
  EXPECT_FALSE(RunUntilIdle(20)) << "waiting for the stuck load";
  ASSERT_TRUE(RunUntilIdle(10));
  EXPECT_EQ(board().CharacterTileStand, 25);
  EXPECT_EQ(hub()->rollBlockerCount, 0);
  blocker->allowSceneActivation = true;
  RunFor(2);
  EXPECT_FALSE(Covered());
  const int dice = data().GetTotalDice();
  rollTo(1, 2);
  EXPECT_LT(data().GetTotalDice(), dice) << "the next roll is accepted";
}

TEST_F(HudPlayTest, TheTestDiceToolsComeOnlyWithTheirFlag) {
  StartGame();
  RunFor(1);
  EXPECT_EQ(ui().testDicePanel, nullptr);
  EXPECT_FALSE(HasTapTarget("BtnTestDice"));
  EXPECT_FALSE(HasTapTarget("testHeistBtn"));
}

TEST_F(HudPlayTest, TheTestDicePanelSetsTheFacesWithinTheirRange) {
  StartGame([](platform::PlayerPrefs& p) { p.SetInt("CustomDiceTest", 1); });
  RunFor(1);
  game::TestDicePanelScript* panel = ui().testDicePanel;
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->IsShown());
  Script("0.1 tap BtnTestDice\n");
  RunFor(0.3);
  EXPECT_TRUE(panel->IsShown());
  panel->firstNumber->SetText("150");
  panel->secondNumber->SetText("4");
  EXPECT_EQ(dice().GetRollNumber1(), 100);
  EXPECT_EQ(panel->firstNumber->text(), "100") << "the field shows the face kept";
  EXPECT_EQ(dice().GetRollNumber2(), 4);
  panel->secondNumber->SetText("x");
  EXPECT_EQ(dice().GetRollNumber2(), 4) << "not a number: nothing changes";

  panel->ToggleRandomDice();
  EXPECT_EQ(data().Prefs().GetInt("CustomDiceTest", -1), 0);
  EXPECT_TRUE(panel->randomDiceCheckGO->activeSelf());
}

TEST_F(HudPlayTest, TheInstantRaidButtonsLoadTheRaidScenes) {
  StartGame([](platform::PlayerPrefs& p) { p.SetInt("InstantHeistAndShutdown", 1); });
  RunFor(1);
  ASSERT_TRUE(HasTapTarget("testShutdownBtn"));
  ASSERT_TRUE(HasTapTarget("testHeistBtn"));
  Script("0.1 tap testShutdownBtn\n");
  RunFor(0.3);
  EXPECT_TRUE(Covered());
  EXPECT_FALSE(scenes().canTransit());
  EXPECT_EQ(ui().transitions->cloudSkeleton->GetCurrent(0)->animation, "open");
}

class HudDrawTest : public HudPlayTest {
 protected:
  bool Draws() const override { return true; }
};

TEST_F(HudDrawTest, TheHudIsDrawnAroundTheBoardAndTheExitDialogOverIt) {
  StartGame([](platform::PlayerPrefs& p) {
    p.SetInt("ActiveGameMultiplierKey", 1);
    p.SetInt("SeeHeistTutorial", 1);  // the next-heist icon shows from then on
  });
  RunFor(1);
  engine::RgbaImage shot = DrawFrame();
  ASSERT_EQ(shot.width, 1080);
  const engine::Color sideButton{0, 121, 107, 255};
  const engine::Color featureButton{21, 101, 192, 255};
  const engine::Color multiplier{46, 125, 50, 255};
  EXPECT_EQ(shot.At(70, 345), sideButton) << "the left menu between the top bar and the board";
  EXPECT_EQ(shot.At(1010, 345), sideButton) << "the right menu";
  EXPECT_EQ(shot.At(1005, 1898), featureButton) << "the build button in the bottom bar";
  EXPECT_EQ(shot.At(120, 1650), multiplier) << "the multiplier button";
  const engine::Color bar = shot.At(540, 40);
  EXPECT_LT(int(bar.r) + bar.g + bar.b, 3 * 80) << "the top bar's dark panel";

  PressKey("Escape");
  RunFor(0.5);  // the dialog's card has grown to its size
  engine::RgbaImage dialog = DrawFrame();
  EXPECT_EQ(dialog.At(230, 1100), (engine::Color{198, 40, 40, 255})) << "the exit button";
  const engine::Color dimmed = dialog.At(70, 345);
  EXPECT_LT(int(dimmed.g), int(sideButton.g) / 2) << "the HUD under the dimmed background";
}

TEST_F(HudDrawTest, TheCountersKeepToOneReadableLineWhateverTheirAmounts) {
  StartGame([](platform::PlayerPrefs& p) {
    p.SetString("TotalMoney", "9999999999999");  // 13 digits
    p.SetInt("DiceMaxCapacity", 100000);
    p.SetInt("TotalDice", 99999);
  });
  RunFor(1);
  DrawFrame();  // lays out every text
  game::TopMenu& top = *ui().topMenu;
  for (engine::ui::Text* counter : {top.txtMoney, top.txtXp, top.txtDiceToken, top.txtHouseToken,
                                    bar().txtDiceTotal, bar().txtDiceMultiplier}) {
    SCOPED_TRACE(counter->gameObject().name());
    if (!counter->gameObject().activeInHierarchy()) continue;  // a section not shown yet
    const auto* layout = counter->lastLayout();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->lines.size(), 1u) << "\"" << counter->text() << "\" wraps";
    EXPECT_TRUE(layout->fits) << "\"" << counter->text() << "\" overflows its box";
    EXPECT_GE(layout->size, game::kMinTextSize);
  }
}

}  // namespace
}  // namespace gametest

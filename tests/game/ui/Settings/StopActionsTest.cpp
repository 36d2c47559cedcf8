// The auto-roll stop overlay in the running game: a long press on the roll
// button starts auto-roll and the overlay over the board, which disables the
// buttons that wait for the end of auto-roll; a tap on it stops auto-roll,
// and every other end of auto-roll (the dice running out) restores the
// buttons too. The overlay hides for the scenes over the board and comes
// back while auto-roll still runs.

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/board/Board/DiceManager.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/ui/Hub/TopMenu.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Panels/PanelManager.h"
#include "game/ui/Settings/SettingPanelScript.h"
#include "game/ui/Settings/StopActionsManager.h"
#include "tests/support/GameWorld.h"

namespace gametest {
namespace {

class StopActionsTest : public GameWorld {
 protected:
  game::StopActionsManager& overlay() {
    return *dynamic_cast<game::StopActionsManager*>(ui().stopActionsManager());
  }
  engine::ui::Button& menuButton() { return *ui().topMenu->MenuBtn; }
  bool Shown() { return overlay().PanelObject->activeSelf(); }

  // A game with auto-roll unlocked, `dice` dice at multiplier 1 and the dice
  // fixed to 1 and 2 (the pawn walks 3, 6, 9, ...: no chance tile).
  void StartAutoRollGame(int dice) {
    StartGame([dice](platform::PlayerPrefs& p) {
      p.SetInt("TotalDice", dice);
      p.SetInt("GameMultiplier", 1);
      p.SetInt("AutoRollActive", 1);
      p.SetInt("CustomDiceTest", 1);
    });
    this->dice().SetRollNumber1(1);
    this->dice().SetRollNumber2(2);
    ASSERT_TRUE(RunUntil([&] { return hub()->canRollAgain; }, 20));
  }
  // Closes what the end of the dice opened (an offer of dice, a notice).
  void CloseOpenPanels() {
    for (int i = 0; i < 6; ++i) {
      auto* queue = dynamic_cast<game::PanelManager*>(hub()->panelManager.get());
      if (queue == nullptr || queue->ActivePanelList.empty()) return;
      for (auto* panel : std::vector(queue->ActivePanelList)) panel->ClosePanel();
      RunFor(1);
    }
  }
  // Holds the roll button past the long press: auto-roll and its overlay.
  void HoldRollButton() {
    Script("0.1 down 540 1650\n1.3 up 540 1650\n");
    ASSERT_TRUE(RunUntil([&] { return overlay().isActive; }, 5));
  }
};

TEST_F(StopActionsTest, ATapOnTheBoardStopsAutoRollAndGivesTheButtonsBack) {
  StartAutoRollGame(500);
  ASSERT_TRUE(menuButton().interactable());
  HoldRollButton();
  EXPECT_TRUE(hub()->autoRoll);
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(menuButton().interactable()) << "the menu waits for the end of auto-roll";
  RunFor(2);
  // A tap on the board, away from every HUD button, lands on the overlay.
  Script("0.1 tap StopActionsOverlay\n");
  ASSERT_TRUE(RunUntil([&] { return !hub()->autoRoll; }, 5));
  EXPECT_FALSE(overlay().isActive);
  EXPECT_TRUE(menuButton().interactable());
  ASSERT_TRUE(RunUntil([&] { return !Shown(); }, 3));
  // Its stop button does the same.
  ASSERT_TRUE(RunUntil([&] { return hub()->canRollAgain; }, 20));
  HoldRollButton();
  Script("0.5 tap StopAutoRoll\n");
  ASSERT_TRUE(RunUntil([&] { return !hub()->autoRoll; }, 5));
  EXPECT_TRUE(menuButton().interactable());
}

TEST_F(StopActionsTest, DiceRunningOutDuringAutoRollLeaveStopModeAndRestoreTheButtons) {
  StartAutoRollGame(4);  // tiles 3, 6, 9 and 12, then no dice
  HoldRollButton();
  ASSERT_TRUE(RunUntil([&] { return !hub()->autoRoll; }, 60)) << "the dice ran out";
  EXPECT_FALSE(overlay().isActive);
  EXPECT_TRUE(menuButton().interactable()) << "the menu answers again";
  ASSERT_TRUE(RunUntil([&] { return !Shown(); }, 3));
  // A tap on the menu button now answers (the board is idle again).
  ASSERT_TRUE(RunUntil([&] { return hub()->canRollAgain; }, 20));
  CloseOpenPanels();
  Script("0.1 tap MenuBtn\n");
  EXPECT_TRUE(RunUntil([&] { return ui().settingPanelScript->IsShown(); }, 5));
}

// The overlay's own rules, on its component: the panel state, stop mode
// entered while the overlay may not show, the side buttons and the offers'
// icons (one added during stop mode waits too, one removed is left alone).
TEST_F(StopActionsTest, ThePanelStateDecidesOnlyWhetherTheOverlayShows) {
  StartGame();
  RunFor(2);
  game::StopActionsManager& stop = overlay();
  auto button = [&](const char* name) {
    return engine().CreateGameObject(name)->AddComponent<engine::ui::Button>();
  };
  engine::ui::Button* left = button("Left");
  engine::ui::Button* right = button("Right");
  engine::ui::Button* waiting = button("Waiting");
  engine::ui::Button* icon = button("Icon");
  engine::ui::Button* later = button("Later");
  engine::ui::Button* dropped = button("Dropped");
  stop.leftMenuBtn = left;
  stop.rightMenuBtn = right;
  stop.disableButtons.push_back(waiting);
  stop.AddMixOfferBtn(icon);
  stop.AddMixOfferBtn(dropped);
  stop.RemoveMixOfferBtn(dropped);
  int stops = 0;

  stop.SetPanelState(true);
  RunFor(0.5);
  EXPECT_FALSE(Shown()) << "no stop mode: nothing opens";
  stop.SetPanelState(false);
  stop.SetupStopAction([&] { ++stops; });
  RunFor(0.5);
  EXPECT_FALSE(Shown()) << "stop mode without the overlay";
  EXPECT_TRUE(left->interactable());
  EXPECT_TRUE(right->interactable());
  EXPECT_FALSE(waiting->interactable());
  EXPECT_FALSE(icon->interactable());
  stop.AddMixOfferBtn(later);
  EXPECT_FALSE(later->interactable());
  dropped->SetInteractable(false);
  stop.SetPanelState(true);
  RunFor(0.5);
  EXPECT_TRUE(Shown());
  stop.SetPanelState(false);
  RunFor(1);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(stop.isActive) << "hiding the overlay keeps stop mode";
  stop.SetPanelState(true);
  RunFor(0.5);
  ASSERT_TRUE(Shown());

  stop.ResumeAllActions();
  RunFor(1);
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(left->interactable());
  EXPECT_FALSE(right->interactable());
  for (engine::ui::Button* b : {waiting, icon, later}) EXPECT_TRUE(b->interactable());
  EXPECT_FALSE(dropped->interactable()) << "a removed icon is no longer touched";
  stop.ResumeAllActions();
  stop.EndStopMode();
  EXPECT_EQ(stops, 1) << "out of stop mode the tap runs nothing";
  stop.leftMenuBtn = stop.rightMenuBtn = nullptr;
  stop.disableButtons.clear();
  stop.mixedOfferIcons.clear();
}

}  // namespace
}  // namespace gametest

// The UI hub on the real gameplay scene: the Back key, the view from the
// board to another scene and back with the popup queue's restart, the side
// menu reveal, the pawn camera's offsets, the top bar's sections and the
// net-worth button.

#include "engine/render/CameraRig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/board/Board/BoardManager.h"
#include "game/core/Features/Board/IBottomGameplayMenu.h"
#include "game/core/Features/Board/ITutorialManager.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/SceneController.h"
#include "game/ui/Hub/FadeCover.h"
#include "game/ui/Hub/FadePanel.h"
#include "game/ui/Hub/LeftMenu.h"
#include "game/ui/Hub/MainUiScript.h"
#include "game/ui/Hub/TopMenu.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Notice/NoticeManager.h"
#include "game/ui/Panels/BasePanel.h"
#include "game/ui/Panels/PanelManager.h"
#include "game/ui/Panels/ReservePanelInfo.h"
#include "game/ui/ServicePanels/ExitPanelScript.h"
#include "game/ui/Transitions/TransitionPanelManager.h"
#include "tests/support/FakeScenes.h"
#include "tests/support/GameWorld.h"

namespace gametest {
namespace {

using game::SceneType;

using testsupport::FakeScenes;

// A tutorial manager whose tutorial is running from the start, so a case can have one without
// driving the real tutorial there.
struct ActiveTutorial : game::ITutorialManager {
  bool IsActive() const override { return true; }
};

class UiHubTest : public GameWorld {
 protected:
  game::ExitPanelScript& exitPanel() { return *ui().exitPanelScript; }
  std::vector<std::string> Open() { return hub()->panelManager->ActivePanelNames(); }
  // The brain settles on its live camera during Update, so a zero-second update brings the answer
  // up to date after a switch without moving time on. Without it a check could read the camera of
  // the last frame.
  const engine::VirtualCamera* Live() {
    ui().cameraBrain.Update(0);
    return ui().cameraBrain.liveCamera();
  }
  bool Active(engine::GameObject* object) { return object && object->activeInHierarchy(); }
};

TEST_F(UiHubTest, TheBackKeyOpensTheExitDialogOnlyOnTheBoardWithNoTutorial) {
  StartGame();
  game::ISceneController* realScenes = hub()->sceneController;
  game::ITutorialManager* realTutorial = hub()->tutorialManager;
  FakeScenes fakeScenes;
  ActiveTutorial tutorial;
  struct Case {
    const char* what;
    SceneType scene;
    bool tutorialRuns;
    bool opens;
    bool transiting = false;
  };
  const Case cases[] = {
      {"the board", SceneType::Board, false, true},
      {"the board while a tutorial runs", SceneType::Board, true, false},
      {"the board while a raid's clouds cover it", SceneType::Board, false, false, true},
      {"the build view", SceneType::Build, false, false},
      {"a shutdown", SceneType::ShutDown, false, false},
      {"a heist", SceneType::Heist, false, false},
      {"the level-up view", SceneType::LevelUp, false, false},
      {"the community chest", SceneType::CommunityChest, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fakeScenes.scene = c.scene;
    fakeScenes.transit = !c.transiting;
    hub()->sceneController = &fakeScenes;
    hub()->tutorialManager =
        c.tutorialRuns ? static_cast<game::ITutorialManager*>(&tutorial) : realTutorial;
    PressKey("Escape");
    EXPECT_EQ(exitPanel().IsShown(), c.opens);
    // Closes at once, with no animation to wait for. The first case opens the dialog, and if it
    // stayed up every later case that expects no dialog would fail.
    exitPanel().CompleteClose();
  }
  hub()->sceneController = realScenes;
  hub()->tutorialManager = realTutorial;
}

TEST_F(UiHubTest, TheExitDialogOpensOverAPanelOnceAndItsAnswerReturnsOrQuits) {
  StartGame();
  game::NoticeManager* notice = ui().noticeManager();
  // A notice is opened first so that the key meets a panel on top. It has no actions, so anything
  // that happens later comes from the exit dialog.
  notice->SetNoticeInfo("لطفا دسترسی خود به اینترنت را بررسی کنید", game::NoticeManager::kOkCaption,
                        nullptr, nullptr, game::NoticeButtonColor::Green);
  ASSERT_TRUE(notice->IsShown());
  PressKey("Escape");
  EXPECT_TRUE(exitPanel().IsShown()) << "the key never closes the panel on top";
  RunFor(0.5);
  // The key is pressed again with the dialog already up. A second open must not add a second entry
  // to the list of open panels, hence the count of 1 below.
  PressKey("Escape");
  const std::vector<std::string> open = Open();
  EXPECT_EQ(std::count(open.begin(), open.end(), "ExitPanelScript"), 1) << "listed once";
  EXPECT_EQ(open.back(), "ExitPanelScript") << "on top";

  // The script waits 0.1 s before the tap, so the 0.8 s run leaves about 0.7 s for the dialog to
  // close. The quit flag is checked afterwards, because both answers close the dialog but this one
  // must keep the game running.
  Script("0.1 tap BtnBack\n");
  RunFor(0.8);
  EXPECT_FALSE(exitPanel().IsShown());
  EXPECT_FALSE(engine().quitRequested());

  PressKey("Escape");
  Tap(40, 1000);  // beside the dialog's card
  RunFor(0.8);
  EXPECT_FALSE(exitPanel().IsShown()) << "the dimmed background closes it like its back button";

  PressKey("Escape");
  Script("0.1 tap BtnExit\n");
  RunFor(0.3);
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(UiHubTest, MovingFromTheBoardHidesTheBottomBarTheLightAndTheEnvironmentInTurn) {
  StartGame();
  game::UiManager& hubUi = ui();
  // The later waits are measured from this moment instead of being added up, so that small
  // overruns of the short waits do not push the following checks past the step they look for.
  const double t0 = engine().clock().time();
  hubUi.MoveFromBoard();
  RunFor(0.05);
  EXPECT_TRUE(Active(hubUi.boardBottomPanel));
  // Brings the total to 0.15 s. The bar is still there at 0.05 s and gone now, which places its
  // step between the two. The build camera must have taken over by then, while the light is still
  // on.
  RunFor(0.1);
  EXPECT_FALSE(Active(hubUi.boardBottomPanel));
  EXPECT_EQ(Live(), hubUi.buildCamera);
  EXPECT_TRUE(Active(hubUi.boardLight));
  // The bar goes at about 0.1 s and the light 0.4 s later, at about 0.5 s, so 0.55 s is just past
  // it. The environment has to outlast the light and is looked at again at 0.85 s.
  RunFor(t0 + 0.55 - engine().clock().time());
  EXPECT_FALSE(Active(hubUi.boardLight)) << "the light goes 0.4 s after the bar";
  EXPECT_TRUE(Active(&board().environment->gameObject()));
  RunFor(t0 + 0.85 - engine().clock().time());
  EXPECT_FALSE(Active(&board().environment->gameObject()));
}

TEST_F(UiHubTest, BackToTheBoardWithoutHouseTokensRestoresTheViewAndRunsTheQueueASecondLater) {
  StartGame();
  RunFor(2);  // past the start's own run of the queue
  game::UiManager& hubUi = ui();
  hubUi.MoveFromBoard();
  hubUi.SetActiveBoardTopPanel(false);
  hubUi.SetActiveSidePanel(false);
  // Longer than the 0.85 s within which the board's parts are hidden, so the return starts from a
  // fully hidden board and not in the middle of the departure.
  RunFor(1);
  // A popup for the board, queued while the player was elsewhere.
  FakeScenes elsewhere;
  // The popup is reserved for the board. With the build view reported as the current scene, the
  // queue has to hold it back instead of showing it at once.
  elsewhere.scene = SceneType::Build;
  game::ISceneController* realScenes = hub()->sceneController;
  hub()->sceneController = &elsewhere;
  auto* popup = engine().CreateGameObject("Popup")->AddComponent<game::BasePanel>();
  // A bare panel is given its own content object, hidden before it is queued, so that IsShown
  // starts out false and turns true through the queue alone.
  popup->PanelObject = engine::ui::CreateUiObject(&popup->gameObject(), "PanelObject");
  popup->PanelObject->SetActive(false);
  hub()->panelManager->AddPanelToReserve(
      game::ReservePanelInfo(popup, nullptr, SceneType::Board, false, true));
  EXPECT_FALSE(popup->IsShown());
  // Changing the scene does not start the queue by itself. The popup keeps waiting until
  // BackToBoard restarts the queue, which is what the timing below measures.
  elsewhere.scene = SceneType::Board;

  const double t0 = engine().clock().time();
  hubUi.BackToBoard(false, true);
  EXPECT_TRUE(Active(&board().environment->gameObject()));
  EXPECT_TRUE(Active(hubUi.boardTopPanel));
  RunFor(0.05);
  EXPECT_EQ(Live(), hubUi.buildCamera) << "the cameras change once the menus are back";
  // At 0.15 s the menus are back, having been due at about 0.1 s. The environment and the top
  // panel return at once, the bottom and left panels and the pawn camera with this step, and the
  // light by 0.55 s.
  RunFor(t0 + 0.15 - engine().clock().time());
  EXPECT_EQ(hub()->rollBlockerCount, 0) << "no house token: no roll stop";
  EXPECT_TRUE(Active(hubUi.boardBottomPanel));
  EXPECT_TRUE(Active(hubUi.boardLeftPanel));
  EXPECT_EQ(Live(), hubUi.pawnCamera);
  RunFor(t0 + 0.55 - engine().clock().time());
  EXPECT_TRUE(Active(hubUi.boardLight));
  // The menus return at about 0.1 s and the queue follows 1 s later, at about 1.1 s. The checks at
  // 1.05 s and 1.2 s close in on that moment from both sides.
  RunFor(t0 + 1.05 - engine().clock().time());
  EXPECT_FALSE(popup->IsShown());
  RunFor(t0 + 1.2 - engine().clock().time());
  EXPECT_TRUE(popup->IsShown()) << "the queue runs 1 s after the menus are back";
  hub()->sceneController = realScenes;
}

TEST_F(UiHubTest, BackToTheBoardWithHouseTokensHoldsTheRollWhileTheyAreDistributed) {
  // The tokens are in the save before the game starts, so the return finds two of them to hand out
  // and takes the longer path.
  StartGame([](platform::PlayerPrefs& p) { p.SetInt("HouseToken", 2); });
  game::UiManager& hubUi = ui();
  const double t0 = engine().clock().time();
  hubUi.BackToBoard(false, true);
  RunFor(0.15);
  EXPECT_EQ(hub()->rollBlockerCount, 1);
  EXPECT_FALSE(hub()->canRollAgain);
  EXPECT_EQ(Live(), hubUi.fullBoardCamera) << "the build camera and the whole board";
  // Waits for both conditions, as the roll may be released only after the last token has gone. The
  // 15 s are a ceiling that makes a stuck sequence fail instead of hanging.
  ASSERT_TRUE(
      RunUntil([&] { return data().GetHouseToken() == 0 && hub()->rollBlockerCount == 0; }, 15));
  // About 0.1 s for the menus plus 1 s of the whole board gives 1.1 s. Finishing sooner would mean
  // that the tokens started before the player saw the board.
  EXPECT_GT(engine().clock().time() - t0, 1.1) << "the whole board for a second first";
  RunFor(0.2);
  EXPECT_TRUE(hub()->canRollAgain);
  EXPECT_EQ(Live(), hubUi.pawnCamera);
}

TEST_F(UiHubTest, ANewCityCutsToTheWholeBoardAndPutsANewPawnOnTheStartTile) {
  // Tile 12 is saved so that the reset to tile 0 shows. With a pawn already on the start tile the
  // checks further down would pass without any move.
  StartGame([](platform::PlayerPrefs& p) { p.SetInt("CharacterTileIndex", 12); });
  game::UiManager& hubUi = ui();
  ASSERT_EQ(board().CharacterTileStand, 12);
  // The light is switched off by hand, so that finding it on after the cut proves that the
  // new-city path turns it on.
  hubUi.boardLight->SetActive(false);
  // The brain's normal blend time is remembered, because the cut works by setting it to zero for a
  // moment and it has to come back unchanged. Left at zero, the later camera changes would jump as
  // well.
  const float blend = hubUi.cameraBrain.defaultBlend().seconds;
  ASSERT_NE(hubUi.bottomGameplayMenu(), nullptr);
  hubUi.BackToBoard(true, false);
  EXPECT_FALSE(hubUi.bottomGameplayMenu()->RollDiceAnswers())
      << "the roll button waits for the HUD";
  EXPECT_EQ(board().characterManager, nullptr) << "the old pawn goes";
  EXPECT_EQ(hubUi.cameraBrain.defaultBlend().seconds, 0) << "a cut";
  // The zero blend has to last until the brain has taken over the whole-board camera, which this
  // frame does. The frame after it may restore the blend; restoring it sooner would turn the cut
  // into a glide.
  Frame();
  EXPECT_EQ(Live(), hubUi.fullBoardCamera);
  EXPECT_TRUE(Active(hubUi.boardLight));
  Frame();
  EXPECT_EQ(hubUi.cameraBrain.defaultBlend().seconds, blend) << "the blend is back";
  RunFor(2.4);
  ASSERT_NE(board().characterManager, nullptr) << "a new pawn";
  EXPECT_EQ(board().CharacterTileStand, 0);
  // The saved index must follow the pawn on the board. If it stayed at 12, the next start would
  // put the pawn back on the old tile.
  EXPECT_EQ(data().GetCharacterTileIndex(), 0);
  EXPECT_EQ(hubUi.pawnCameraOfset.m_Offset, hubUi.normalCameraOfset[0]);
  RunFor(1.3);
  EXPECT_EQ(Live(), hubUi.pawnCamera) << "the menus and the pawn camera after the sequence";
  EXPECT_TRUE(Active(hubUi.boardBottomPanel));
  EXPECT_TRUE(hubUi.bottomGameplayMenu()->RollDiceAnswers()) << "and the roll button with them";
}

TEST_F(UiHubTest, TheRollButtonAnswersOnlyOnceTheHudIsBackUnlessATutorialSwitchedItOff) {
  StartGame([](platform::PlayerPrefs& p) { p.SetInt("HouseToken", 1); });
  game::UiManager& hubUi = ui();
  game::IBottomGameplayMenu& bar = *hubUi.bottomGameplayMenu();
  hubUi.BackToBoard(false, true);
  // Half a second is past the 0.15 s by which the HUD returns when there are no tokens, so the
  // button is still off here because of the token being handed out.
  RunFor(0.5);
  EXPECT_FALSE(bar.RollDiceAnswers()) << "house tokens still being handed out";
  ASSERT_TRUE(RunUntil([&] { return bar.RollDiceAnswers(); }, 15));
  EXPECT_EQ(data().GetHouseToken(), 0) << "once the tokens are handed out and the HUD is back";

  // Switches the button off from outside, as a tutorial does. The return that follows has no
  // tokens to hand out and must not undo this, although it brings the rest of the HUD back.
  bar.disableRollDice();
  hubUi.BackToBoard(false, false);
  RunFor(3);
  EXPECT_FALSE(bar.RollDiceAnswers()) << "as the tutorial left it";
}

TEST_F(UiHubTest, TheSideMenusComeBackOneButtonAtATimeAndKeepTheirHiddenButtons) {
  StartGame();
  game::UiManager& hubUi = ui();
  game::LeftMenu& left = *hubUi.leftMenu;
  engine::GameObject* first = &left.ShopBtn->gameObject();
  engine::GameObject* second = &left.diceSpecialBtn->gameObject();
  engine::GameObject* third = &left.moneySpecialBtn->gameObject();
  RunFor(1);
  // The second button is hidden before the whole panel is, as for an offer that is not running.
  // The reveal has to tell this apart from buttons that it hides itself for the effect.
  second->SetActive(false);
  hubUi.SetActiveSidePanel(false);
  EXPECT_FALSE(Active(hubUi.boardLeftPanel));
  EXPECT_FALSE(Active(hubUi.boardRightPanel));

  hubUi.SetActiveSidePanel(true);
  EXPECT_TRUE(Active(first)) << "the first at once";
  EXPECT_FALSE(Active(third));
  // Buttons appear 0.1 s apart: the first at 0 s, the second's turn at 0.1 s, the third at 0.2 s.
  // The hidden second button keeps its turn, so at 0.15 s nothing new shows, and at 0.25 s the
  // third does.
  RunFor(0.15);
  EXPECT_FALSE(Active(second));
  EXPECT_FALSE(Active(third));
  RunFor(0.1);
  EXPECT_TRUE(Active(third)) << "0.2 s after the first";
  EXPECT_FALSE(Active(second)) << "a hidden button stays hidden";

  // A reveal cut short by another leaves no button behind.
  second->SetActive(true);
  // This reveal is cut off after 0.05 s, before the second button's turn. The next one must not
  // take the buttons still waiting for hidden ones, or they would stay off for good.
  hubUi.SetActiveSidePanel(true);
  RunFor(0.05);
  hubUi.SetActiveSidePanel(true);
  RunFor(0.5);
  EXPECT_TRUE(Active(first));
  EXPECT_TRUE(Active(second));
  EXPECT_TRUE(Active(third));
}

TEST_F(UiHubTest, ThePawnCameraMovesToItsOffsetsAndZooms) {
  StartGame();
  game::UiManager& hubUi = ui();
  hubUi.SetCameraToNomrmalZoom();
  EXPECT_EQ(hubUi.pawnCameraOfset.m_Offset, hubUi.normalCameraOfset[0]) << "the pawn on side 0";
  EXPECT_FLOAT_EQ(hubUi.pawnCamera->orthographicSize(), hubUi.defaultZoom);

  hubUi.SetCameraForCommunityChestToturial(5);
  // Longer than the move of about a second, so an unwanted move would have ended by now and show
  // in the offset. The log line proves that the call was handled and not just ignored.
  RunFor(1.2);
  EXPECT_EQ(hubUi.pawnCameraOfset.m_Offset, hubUi.normalCameraOfset[0]) << "tile 5: no change";
  EXPECT_TRUE(LogContains("Index = 5"));

  hubUi.SetCameraForCommunityChestToturial(17);
  // Halfway through, the target must not be reached yet, which tells a glide from a jump. At 1.1 s
  // in total it must be exact, so the move has to finish on the target value and not merely near
  // it.
  RunFor(0.5);
  EXPECT_NE(hubUi.pawnCameraOfset.m_Offset, hubUi.communityChestToturialOffset[1]);
  RunFor(0.6);
  EXPECT_EQ(hubUi.pawnCameraOfset.m_Offset, hubUi.communityChestToturialOffset[1])
      << "about a second";

  hubUi.SetCameraForChangePawn();
  RunFor(1.1);
  EXPECT_EQ(hubUi.pawnCameraOfset.m_Offset, hubUi.changePawnOfset);
  EXPECT_FLOAT_EQ(hubUi.pawnCamera->orthographicSize(), hubUi.changePawnZoom);
  // The offset is held in two places, the component that the hub moves and the camera that is
  // drawn. Checking the camera as well catches a move that never reaches the picture.
  const engine::Vector2 shown = hubUi.pawnCamera->offset();
  EXPECT_FLOAT_EQ(shown.y, hubUi.changePawnOfset.y) << "the rig's camera carries the offset";
}

TEST_F(UiHubTest, TheTopBarShowsTheWalletAndOneCurrencySection) {
  StartGame([](platform::PlayerPrefs& p) {
    p.SetString("TotalMoney", "1234567");
    p.SetInt("TotalDice", 42);
    p.SetInt("GameMultiplier", 3);
    p.SetInt("MaxShield", 3);
    p.SetInt("CurrentShield", 2);
  });
  game::TopMenu& top = *ui().topMenu;
  // Lowest group first: the right-to-left line reads 1,234,567.
  EXPECT_EQ(top.txtMoney->text(), "567,234,1");
  // The icons count from zero. A maximum of 3 lights entries 0 to 2 and leaves entry 3 off; a
  // current value of 2 fills entries 0 and 1 and leaves entry 2 empty. Each pair of checks looks
  // at the last one on and the first one off.
  EXPECT_TRUE(Active(top.ShieldIcon[2]));
  EXPECT_FALSE(Active(top.ShieldIcon[3]));
  EXPECT_TRUE(Active(top.ShieldActive[1]));
  EXPECT_FALSE(Active(top.ShieldActive[2]));

  // Showing one section has to hide the one before it. The dice section also takes away the menu
  // button, and the house section brings it back.
  ui().ActivateDice();
  EXPECT_TRUE(Active(top.DiceSection));
  EXPECT_FALSE(Active(top.ShieldSection));
  EXPECT_EQ(top.txtDiceToken->text(), "42");
  EXPECT_FALSE(Active(&top.MenuBtn->gameObject()));
  ui().ActivateHouse();
  EXPECT_TRUE(Active(top.HouseSection));
  EXPECT_FALSE(Active(top.DiceSection));
  EXPECT_TRUE(Active(&top.MenuBtn->gameObject()));

  // The multiplier label of the main HUD.
  auto* label = engine().FindObjectOfType<game::MainUiScript>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->txtDiceMultiplier->text(), "3x");
}

TEST_F(UiHubTest, TheNetworthButtonWaitsForTheBoardToBeIdle) {
  StartGame();
  game::TopMenu& top = *ui().topMenu;
  auto* door = dynamic_cast<game::BasePanel*>(ui().transitions->levelUpTransitionPanel);
  ASSERT_NE(door, nullptr);
  // Closes the gate that is shut during a roll, with no need to throw the dice. A full second then
  // passes, so that a door opening late would be noticed too.
  hub()->canRollAgain = false;
  top.GoToNetworthScene();
  RunFor(1);
  EXPECT_FALSE(door->IsShown()) << "a roll is in progress";
  EXPECT_EQ(engine().scenes().GetSceneByName("LevelUp"), nullptr);
  hub()->canRollAgain = true;
  top.GoToNetworthScene();
  EXPECT_TRUE(door->IsShown()) << "the level-up door closes over the board";
  // The door is up at once, but the scene changes only some time after it, so this waits instead
  // of checking straight away.
  EXPECT_TRUE(RunUntil([&] { return scenes().ActiveScene() == game::SceneType::LevelUp; }, 10));
}

TEST_F(UiHubTest, TheFadeEasesInAndOutAndItsDotsMoveWhileItCovers) {
  StartGame();
  game::FadePanel& fade = *ui().fadePanel;
  ASSERT_NE(fade.cover, nullptr);
  const game::FadeCover& cover = *fade.cover;
  fade.OpenPanel(false);
  // Halfway through the fade the cover has to be partly see-through. A cut would give an alpha of
  // 0 or 1 here, and both fall outside the 0.2 to 0.8 range.
  RunFor(game::FadeCover::kFadeSeconds / 2);
  EXPECT_GT(cover.Alpha(), 0.2f);
  EXPECT_LT(cover.Alpha(), 0.8f) << "eases in, no cut to black";
  RunFor(game::FadeCover::kFadeSeconds);
  EXPECT_FLOAT_EQ(cover.Alpha(), 1);
  ASSERT_FALSE(cover.dots.empty());
  const uint8_t before = cover.dots[0]->color->a;
  // A quarter of the pulse is used because a whole one could bring the dot back to the alpha it
  // started from and hide the movement.
  RunFor(game::FadeCover::kPulseSeconds / 4);
  EXPECT_NE(cover.dots[0]->color->a, before) << "something moves while it covers";

  fade.ClosePanel();
  RunFor(game::FadeCover::kFadeSeconds / 2);
  EXPECT_TRUE(fade.IsShown()) << "still easing out";
  EXPECT_LT(cover.Alpha(), 0.8f);
  // Opening during the fade-out has to cancel the hiding that the close has planned. The wait of
  // two fade lengths is long enough for a leftover close to take the panel down, so still being
  // shown means that it was dropped.
  fade.OpenPanel(false);
  RunFor(game::FadeCover::kFadeSeconds * 2);
  EXPECT_TRUE(fade.IsShown()) << "opened again during the fade-out: it stays";
  EXPECT_FLOAT_EQ(cover.Alpha(), 1);
  fade.ClosePanel();
  RunFor(game::FadeCover::kFadeSeconds + 0.1);
  EXPECT_FALSE(fade.IsShown());
  EXPECT_FLOAT_EQ(cover.Alpha(), 0);
}

}  // namespace
}  // namespace gametest

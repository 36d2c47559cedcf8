// The UI shell in the gameplay scene over the board: an open panel takes the
// taps that would reach the board, scripted taps find buttons by name, the
// notice is drawn dimming the board, and the popup queue keeps going through
// a long auto-roll run.

#include <sstream>

#include "engine/image/Image.h"
#include "engine/input/InputScript.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/Board/BoardTile.h"
#include "game/board/UI/BoardView.h"
#include "game/ui/Notice/NoticeManager.h"
#include "game/ui/Panels/PanelLook.h"
#include "game/ui/Panels/PanelManager.h"
#include "game/ui/Timer/TimerManager.h"
#include "tests/game/board/BoardTestFixture.h"

namespace boardtest {
namespace {

using game::NoticeButtonColor;
using game::NoticeManager;

// Puts up the same notice for the tests below, which use it as the panel that covers the board.
void ShowNotice(BoardWorld& w) {
  w.shell().noticeManager->SetNoticeInfo("لطفا دسترسی خود به اینترنت را بررسی کنید",
                                         NoticeManager::kOkCaption, nullptr, nullptr,
                                         NoticeButtonColor::Green);
}

TEST_F(BoardTest, AnOpenPanelTakesTheTapsMeantForTheBoardAndScriptsTapButtonsByName) {
  // A roll costs one die, so the saved count tells whether a tap reached the board: 50 means no
  // roll, 49 exactly one.
  auto& w = Start({.savedState = [](platform::PlayerPrefs& p) { p.SetInt("TotalDice", 50); },
                   .withPointer = true,
                   .uiShell = true});
  ShowNotice(w);
  // Script times are absolute on the unscaled clock, so each event is offset from the present
  // moment.
  const double t = w.engine().clock().unscaledTime();
  std::ostringstream script;
  // The roll button is tried by raw coordinates and by name, since a tap by name must not bypass
  // the notice either.
  script << t + 0.5 << " down 540 1650\n"  // the roll button, under the notice's background
         << t + 0.6 << " up 540 1650\n"
         << t + 1.0 << " tap BtnRollDice\n"  // its centre lies under the notice too
         << t + 2.0 << " tap ButtonOk\n"
         << t + 3.0 << " tap BtnRollDice\n"
         << t + 3.5 << " tap NoSuchButton\n";
  auto parsed = engine::ParseInputScript(script.str());
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  engine::InputScriptPlayer player(w.engine(), parsed.events);

  // Stops after both blocked attempts, at 0.5 s and 1.0 s, and before ButtonOk is tapped at 2.0 s.
  w.engine().RunFor(1.9);
  EXPECT_EQ(w.data().GetTotalDice(), 50) << "nothing under the notice reacted";
  EXPECT_FALSE(w.board().IsWalking());
  EXPECT_TRUE(w.shell().noticeManager->IsShown());

  // Reaches 2.9 s: the notice has been dismissed and the next roll tap, at 3.0 s, is still to
  // come.
  w.engine().RunFor(1.0);
  EXPECT_FALSE(w.shell().noticeManager->IsShown());
  EXPECT_FALSE(w.hub().IsAnyPanelOpen());

  // Reaches 3.9 s, past the roll and the unknown name. A name that matches nothing is logged and
  // the script still runs to its end.
  w.engine().RunFor(1.0);
  EXPECT_EQ(w.data().GetTotalDice(), 49) << "the roll button rolls once the notice is gone";
  EXPECT_TRUE(w.LogContains("no active, interactable UI element named 'NoSuchButton'"));
  EXPECT_TRUE(player.Finished());
}

TEST_F(BoardTest, TheNoticeIsDrawnOverTheDimmedBoardAndHud) {
  auto& w = Start({.withHost = true, .uiShell = true});
  const std::string path = (dir_.path() / "notice.png").string();
  // A file that cannot be loaded becomes an empty image, which the width check below catches for
  // the second picture.
  auto shot = [&] {
    EXPECT_TRUE(w.host()->SaveScreenshot(path));
    auto image = engine::LoadImageFile(path);
    return image ? *image : engine::RgbaImage{};
  };
  // The tile's position is converted to canvas units, which serve directly as pixel coordinates in
  // a picture 1080 wide.
  const engine::Vector2 tile =
      game::BoardView::ToCanvas(w.board().tiles[0]->transform().position());
  const engine::Vector2 roll = game::BoardView::kRollButtonCentre;
  engine::RgbaImage before = shot();
  ShowNotice(w);
  w.engine().Frame();
  engine::RgbaImage after = shot();
  ASSERT_EQ(after.width, 1080);
  for (engine::Vector2 p : {tile, roll}) {
    const engine::Color b = before.At(int(p.x), int(p.y)), a = after.At(int(p.x), int(p.y));
    // The sum of the three channels must fall below half: a pixel that summed to 600 has to end
    // under 300.
    EXPECT_LT(int(a.r) + a.g + a.b, (int(b.r) + b.g + b.b) / 2) << p.x << "," << p.y;
  }
  // A point on the notice's card itself, at x 540 and y 710, which must keep the panel colour and
  // not be dimmed with the board.
  const engine::Color card = after.At(540, 960 - 250);
  EXPECT_NEAR(card.r, game::kPanelCard.r, 12);
  EXPECT_NEAR(card.b, game::kPanelCard.b, 12);
}

TEST_F(BoardTest, ThePopupQueueNeverStallsDuringTenMinutesOfAutoRoll) {
  auto& w = Start({.savedState =
                       [](platform::PlayerPrefs& p) {
                         p.SetInt("AutoRollActive", 1);
                         p.SetInt("TotalDice", 5000);
                       },
                   .uiShell = true});
  game::PanelManager& queue = *w.shell().panelManager;
  game::TimerManager& timers = *w.shell().timerManager;
  // Three popups that a person dismisses two seconds after each appears.
  std::vector<game::BasePanel*> popups;
  int shown = 0;
  // One popup for each of three priorities. The number in the name keeps the names distinct, which
  // matters because the name is also the timer key below.
  for (auto priority :
       {game::PanelPriority::Low, game::PanelPriority::Medium, game::PanelPriority::Urgent}) {
    engine::GameObject* object =
        w.engine().CreateGameObject("Popup" + std::to_string(int(priority)));
    auto* panel = object->AddComponent<game::BasePanel>();
    panel->PriorityLevel = priority;
    panel->PanelObject = w.engine().CreateGameObject("PanelObject", &object->transform());
    panel->PanelObject->SetActive(false);
    // `panel` is captured by value because the loop variable is gone by the time the popup opens;
    // `shown` and `timers` outlive the loop and are taken by reference.
    panel->AfterOpen = [&, panel] {
      ++shown;
      timers.StartTimer(panel->gameObject().name(), engine::TimeSpan::FromSeconds(2), nullptr,
                        [panel] { panel->ClosePanel(); });
    };
    popups.push_back(panel);
  }
  w.hub().SetAutoRoll(true);
  int queued = 0;
  // Steps from 0 to 595 by 7, so 86 popups are queued. The pick is random, so the same panel can
  // be queued several times.
  for (int second = 0; second < 600; second += 7) {
    game::BasePanel* panel = popups[std::size_t(w.engine().random().Range(0, 3))];
    queue.AddPanelToReserve(
        game::ReservePanelInfo(panel, nullptr, game::SceneType::Board, second % 3 == 0, true));
    ++queued;
    // Every third pass also puts up the notice, so the queue has to work around a panel it did not
    // open. It is closed by hand if it is still up after the 7 s.
    if (second % 21 == 0) ShowNotice(w);
    w.engine().RunFor(7);
    if (w.shell().noticeManager->IsShown()) w.shell().noticeManager->ClosePanel();
  }
  // Gives the last popups time to appear and be closed by their 2 s timers before the queue is
  // checked for being empty.
  w.engine().RunFor(30);
  EXPECT_TRUE(w.hub().autoRoll);
  EXPECT_LT(w.data().GetTotalDice(), 5000 - 50) << "the board kept rolling";
  // Equality catches both a popup that was dropped and one that was opened twice.
  EXPECT_EQ(shown, queued);
  EXPECT_TRUE(queue.ReservePanelList.empty());
  EXPECT_FALSE(queue.showingReservePanel);
  EXPECT_TRUE(queue.ActivePanelList.empty());
  EXPECT_EQ(w.LoggedErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace boardtest

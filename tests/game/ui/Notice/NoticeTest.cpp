/*
 * Drives the notice dialog and the waiting cover of a freshly built UI shell, mostly with taps
 * that go through the real event system. A notice is filled and opened in one call, a button is
 * tapped by name, and the checks look at the panel, the number of times its action ran and the
 * hub's list of open panels. Closing takes time, so the tests wait for it with a limit. The notice
 * shares its panel manager with queued popups, and an open notice therefore decides when those may
 * appear.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Notice/NoticeManager.h"
#include "game/ui/Notice/WaitingPanelController.h"
#include "game/ui/Notice/WaitingPanelView.h"
#include "game/ui/UiShell.h"
#include "tests/game/ui/UiShellFixture.h"

using game::NoticeButtonColor;
using game::NoticeManager;

namespace {

// Asks the player to check the internet connection. It is the default text wherever the wording
// does not matter to the test.
constexpr const char* kNoInternet = "لطفا دسترسی خود به اینترنت را بررسی کنید";

class NoticeTest : public uishelltest::UiShellFixture {
 protected:
  void SetUp() override {
    UiShellFixture::SetUp();
    // Set before the shell is built, so that whatever is built on the hub finds a scene controller
    // there.
    hub->sceneController = &scenes;
    shell = game::BuildUiShell(*engine().scenes().GetActiveScene(), *hub);
    panels = shell.panelManager;
    notice = shell.noticeManager;
  }

  // A tap on the centre of the named widget, through the event system.
  void TapNamed(const std::string& name) {
    auto at = engine::ui::FindTapTarget(*ui_, name);
    // A failed ASSERT leaves this helper and not the test that called it, so the lines after the
    // call still run and may report failures of their own.
    ASSERT_TRUE(at) << name;
    Tap(at->x, at->y);
    Frame();
  }
  void Show(NoticeManager::Action ok, NoticeManager::Action close,
            const std::string& text = kNoInternet) {
    notice->SetNoticeInfo(text, NoticeManager::kOkCaption, std::move(ok), std::move(close),
                          NoticeButtonColor::Green);
  }
  bool Gone() {
    // Two seconds is the ceiling for the closing animation. The result is false if the notice is
    // still up by then.
    return RunUntil([this] { return !notice->IsShown(); }, 2);
  }

  game::UiShellParts shell;
  NoticeManager* notice = nullptr;
};

TEST_F(NoticeTest, EitherButtonClosesANoticeWithoutActions) {
  for (const char* button : {"ButtonOk", "ButtonClose"}) {
    SCOPED_TRACE(button);
    Show(nullptr, nullptr);
    EXPECT_TRUE(notice->IsShown());
    EXPECT_EQ(notice->DescriptionText->text(), kNoInternet);
    EXPECT_EQ(notice->ButtonText->text(), "باشه");
    // Green is entry 0 of the button colours.
    EXPECT_TRUE(notice->ButtonColor[0]->activeSelf());
    EXPECT_EQ(Open(), (std::vector<std::string>{"NoticeManager"}));
    EXPECT_EQ(sound.played.back(), game::SoundType::General_OpenPop);
    TapNamed(button);
    EXPECT_TRUE(Gone());
    EXPECT_TRUE(Open().empty());
  }
}

TEST_F(NoticeTest, TheSameActionOnBothButtonsRunsOnceWhicheverIsTapped) {
  for (const char* button : {"ButtonOk", "ButtonClose"}) {
    SCOPED_TRACE(button);
    int runs = 0;
    // The counter is captured by reference, so both copies of the action handed to the notice add
    // to the same number.
    auto confirm = [&] { ++runs; };
    Show(confirm, confirm);
    TapNamed(button);
    // The notice is still closing, so its button can still be found and tapped. A second run here
    // would repeat the player's confirmation.
    TapNamed(button);  // a second tap while the notice closes
    EXPECT_TRUE(Gone());
    EXPECT_EQ(runs, 1);
  }
}

TEST_F(NoticeTest, ANoticeShownFromTheOkActionStaysOpen) {
  // The action fills and opens the same notice that the tap is about to close. The close must not
  // take the new message down with it.
  Show([this] { Show(nullptr, nullptr, "شماره با موفقیت ثبت شد"); }, nullptr);
  TapNamed("ButtonOk");
  // Gives a leftover close a full second to act before the notice is checked.
  RunFor(1);
  EXPECT_TRUE(notice->IsShown());
  EXPECT_EQ(notice->DescriptionText->text(), "شماره با موفقیت ثبت شد");
  EXPECT_EQ(Open(), (std::vector<std::string>{"NoticeManager"}));
  TapNamed("ButtonOk");
  EXPECT_TRUE(Gone());
}

TEST_F(NoticeTest, AnOpenNoticeHoldsTheQueueAndTakesTheTapsAroundIt) {
  int underneath = 0;
  engine::ui::Canvas* hud = engine::ui::CreateCanvas(engine(), "Hud", 10);
  // The button fills the whole 1080 by 1920 screen, so a tap anywhere that gets past the notice is
  // counted.
  engine::ui::Button* roll =
      engine::ui::CreateButton(&hud->gameObject(), "BtnRollDice", "", {1080, 1920});
  roll->onClick.AddListener([&] { ++underneath; });

  Show(nullptr, nullptr);
  // Even an urgent popup has to wait while the notice is open.
  game::BasePanel* popup = MakePanel("Popup", game::PanelPriority::Urgent);
  panels->AddPanelToReserve(
      game::ReservePanelInfo(popup, nullptr, game::SceneType::Board, false, true));
  EXPECT_FALSE(popup->IsShown());

  Tap(540, 300);  // on the dimmed background, off the card
  Frame();
  EXPECT_EQ(underneath, 0);
  EXPECT_TRUE(notice->IsShown()) << "the background does not close the notice";

  TapNamed("ButtonOk");
  EXPECT_TRUE(Gone());
  EXPECT_TRUE(popup->IsShown());
  CloseNow(popup);
  // The same point as before now reaches the button. This shows that the earlier tap was held back
  // by the notice and had not simply missed.
  Tap(540, 300);
  Frame();
  EXPECT_EQ(underneath, 1);
}

TEST_F(NoticeTest, TheWaitingCoverShowsItsDescriptionOnlyWhenGiven) {
  game::WaitingPanelController* waiting = shell.waitingPanel;
  game::WaitingPanelView* view = shell.waitingPanelView;
  waiting->OpenWaitingPanel("");
  EXPECT_TRUE(view->IsShown());
  // An empty description switches the label's object off instead of leaving an empty label in the
  // layout.
  EXPECT_FALSE(view->descriptionText->gameObject().activeSelf());
  EXPECT_TRUE(hub->IsAnyPanelOpen());
  waiting->CloseWaitingPanel();
  EXPECT_TRUE(RunUntil([view] { return !view->IsShown(); }, 2));

  waiting->OpenWaitingPanel("در حال ارسال");
  EXPECT_TRUE(view->descriptionText->gameObject().activeSelf());
  EXPECT_EQ(view->descriptionText->text(), "در حال ارسال");
  waiting->CloseWaitingPanel();
  waiting->CloseWaitingPanel();  // closing again is harmless
  EXPECT_TRUE(RunUntil([view] { return !view->IsShown(); }, 2));
  EXPECT_FALSE(hub->IsAnyPanelOpen());
}

}  // namespace

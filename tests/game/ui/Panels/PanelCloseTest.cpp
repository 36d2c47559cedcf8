/*
 * Opens panels, asks them to close and steps the fixture's clock to see when they hide, what stays
 * listed until then and when the reserve queue moves on. The fixture first makes a small table of
 * clip lengths current, and the tests then pick a row of it by controller name, so the expected
 * times follow from that table. ClosePanel starts a close that finishes in a later frame and can
 * be undone by OpenPanel, while CompleteClose finishes within the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationTimings.h"
#include "engine/anim/Animator.h"
#include "game/ui/Panels/PanelLook.h"
#include "tests/game/ui/UiShellFixture.h"

using game::BasePanel;

namespace {

class PanelCloseTest : public uishelltest::UiShellFixture {
 protected:
  void SetUp() override {
    UiShellFixture::SetUp();
    std::string error;
    // "Shouting" holds two spellings of the close clip. Asking for "close" is expected to give
    // 0.7, the capitalised clip listed first, and not 0.9. "OpenOnly" has no close clip, which
    // leads to the default time.
    auto timings = engine::anim::AnimationTimings::Parse(
        R"({"controllers": {
              "Fading": [{"clip": "open", "length": 0.2}, {"clip": "close", "length": 0.3}],
              "Shouting": [{"clip": "open", "length": 0.2}, {"clip": "Close", "length": 0.7},
                           {"clip": "close", "length": 0.9}],
              "OpenOnly": [{"clip": "open", "length": 0.2}]}})",
        &error);
    // The assertion ends SetUp on a parse error, before the empty result would be dereferenced
    // below.
    ASSERT_TRUE(timings) << error;
    engine::anim::AnimationTimings::SetCurrent(
        std::make_shared<const engine::anim::AnimationTimings>(*timings));
  }

  // The panel is named after its controller, so Open() reports "Fading" for a panel made with that
  // controller.
  BasePanel* Animated(const std::string& controller) {
    BasePanel* panel = MakePanel(controller);
    panel->PanelAnimator = panel->gameObject().AddComponent<engine::anim::Animator>();
    panel->PanelAnimator->SetController(controller);
    return panel;
  }

  // Seconds from the close request until the panel was hidden.
  double TimeToHide(BasePanel* panel) {
    // The frame after opening separates the open from the close, so the measured time starts with
    // a panel that is already up.
    panel->OpenPanel();
    Frame();
    const double asked = engine().clock().time();
    panel->ClosePanel();
    EXPECT_TRUE(panel->IsShown()) << "hidden inside the request";
    EXPECT_TRUE(RunUntil([panel] { return !panel->IsShown(); }, 5));
    return engine().clock().time() - asked;
  }
};

TEST_F(PanelCloseTest, TheCloseWaitsForTheCloseClipOrOneFrame) {
  const double frame = engine().fixedStep();
  struct Case {
    const char* controller;  // empty: no animator
    double clip;
  };
  for (const Case& c : {Case{"", 0}, Case{"Fading", 0.3}, Case{"Shouting", 0.7},
                        Case{"OpenOnly", BasePanel::kDefaultCloseAnimationTime}}) {
    SCOPED_TRACE(c.controller);
    BasePanel* panel =
        std::string(c.controller).empty() ? MakePanel("Bare") : Animated(c.controller);
    if (panel->PanelAnimator) {
      EXPECT_FLOAT_EQ(panel->GetCloseAnimationTime("close"), c.clip);
    }
    // A bare panel hides after one step, and "Fading" after one step plus 0.3 s. The tolerance of
    // half a step makes a single frame too many or too few fail.
    EXPECT_NEAR(TimeToHide(panel), frame + c.clip, frame / 2);
    EXPECT_TRUE(Open().empty());
  }
}

TEST_F(PanelCloseTest, TheClosingPanelStaysListedUntilItIsHidden) {
  BasePanel* panel = Animated("Fading");
  panel->OpenPanel();
  panel->ClosePanel();
  // 0.2 s is inside the 0.3 s close clip, so the panel is caught halfway through its close.
  RunFor(0.2);
  EXPECT_TRUE(panel->IsClosing());
  EXPECT_EQ(Open(), (std::vector<std::string>{"Fading"}));
  EXPECT_EQ(panel->PanelAnimator->GetCurrentStateInfo().name, "close");
}

TEST_F(PanelCloseTest, ReopeningDuringTheCloseKeepsThePanelOpen) {
  BasePanel* panel = Animated("Fading");
  int closes = 0;
  panel->OnClose = [&] { ++closes; };
  panel->OpenPanel();
  panel->ClosePanel();
  RunFor(0.1);
  panel->OpenPanel();
  // Only 0.1 s of the 0.3 s clip had run at the reopening. A further second would expose a pending
  // close that the reopening had failed to cancel.
  RunFor(1);
  EXPECT_TRUE(panel->IsShown());
  EXPECT_EQ(Open(), (std::vector<std::string>{"Fading"}));
  EXPECT_EQ(closes, 0);
  CloseNow(panel);
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(closes, 1);
}

TEST_F(PanelCloseTest, AQueuedPopupReopenedDuringItsCloseStillReleasesTheQueueWhenItCloses) {
  BasePanel* popup = Animated("Fading");
  BasePanel* next = MakePanel("Next");
  panels->AddPanelToReserve(
      game::ReservePanelInfo(popup, nullptr, game::SceneType::Board, false, true));
  panels->AddPanelToReserve(
      game::ReservePanelInfo(next, nullptr, game::SceneType::Board, false, true));
  // The popup opened on being queued, as nothing else was open, and "Next" waits behind it.
  // Reopening must keep the popup's hold on the queue, or "Next" would show beside it or not
  // follow it later.
  popup->ClosePanel();
  RunFor(0.1);
  popup->OpenPanel();
  RunFor(1);
  EXPECT_FALSE(next->IsShown());
  CloseNow(popup);
  EXPECT_TRUE(next->IsShown());
}

TEST_F(PanelCloseTest, AnImmediateCloseRunsTheClosingStepsAtOnce) {
  BasePanel* popup = Animated("Fading");
  BasePanel* next = MakePanel("Next");
  panels->AddPanelToReserve(
      game::ReservePanelInfo(popup, nullptr, game::SceneType::Board, false, true));
  panels->AddPanelToReserve(
      game::ReservePanelInfo(next, nullptr, game::SceneType::Board, false, true));
  // No frame is run between this call and the expectations, so hiding, clearing the flag and
  // opening the next entry must all happen inside it.
  popup->CompleteClose();
  EXPECT_FALSE(popup->IsShown());
  EXPECT_FALSE(popup->isOpenAsReserve);
  EXPECT_TRUE(next->IsShown());
}

TEST_F(PanelCloseTest, AFramedPanelsCardGrowsToItsSizeOverTheOpenClipEachTimeItOpens) {
  BasePanel* panel = MakePanel("Framed");
  panel->PanelObject = nullptr;
  game::PanelFrame frame = game::BuildPanelFrame(*panel, {600, 400});
  panel->PanelAnimator->SetController("Fading");  // "open" lasts 0.2 s here
  // The second round would fail if the card kept the full scale of 1 that the first opening left
  // behind.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    panel->OpenPanel();
    Frame();
    EXPECT_LT(frame.card->transform().localScale->x, 0.95f) << "it starts smaller";
    // Together with the frame above this runs past the 0.2 s clip, so the growth has ended.
    RunFor(0.35);
    EXPECT_FLOAT_EQ(frame.card->transform().localScale->x, 1.0f);
    CloseNow(panel);
  }
}

}  // namespace

/*
 * Drives a scroll list through its setter, drags and the mouse wheel, and reads the result from
 * the y offset of its content. That offset is 0 at the top and falls to -(content height - 600) at
 * the bottom, while the normalized position runs from 1 to 0. Input is queued and takes effect in
 * Frame(), and so do the change events, which the fixture collects in changes.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A vertical list of 20 rows of 100 px (16 px spacing and padding) in an
// 800 x 600 view centred on the canvas (y 660..1260).
class ScrollRectTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* root = &CreateCanvas(engine(), "canvas")->gameObject();
    list = CreateScrollView(root, "list", {800, 600});
    for (int i = 0; i < 20; ++i) CreateImage(&list->content->gameObject(), "row", {}, {10, 100});
    list->onValueChanged.AddListener([this](Vector2 p) { changes.push_back(p); });
    // Lets the layout grow the content to its full height before a test reads it or scrolls by it.
    Frame();
    Frame();
  }
  float contentHeight() const { return list->content->size().y; }
  ScrollRect* list = nullptr;
  std::vector<Vector2> changes;
};

}  // namespace

TEST_F(ScrollRectTest, NormalizedPositionRunsFromTopOneToBottomZero) {
  EXPECT_NEAR(contentHeight(), 20 * 100 + 19 * 16 + 32, 1e-3);
  EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 1e-4);
  // Drops whatever was recorded during SetUp, so the counts below cover this test's own changes.
  changes.clear();

  // The content moves at once, but the listener hears of it in the next frame. The height is 2336
  // px, so the bottom lies at -(2336 - 600) = -1736.
  list->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(list->content->anchoredPosition->y, -(contentHeight() - 600), 1e-3);
  EXPECT_NEAR(list->verticalNormalizedPosition(), 0, 1e-4);
  Frame();
  // An assert, because the next line reads the first element.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NEAR(changes[0].y, 0, 1e-4);

  list->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(list->content->anchoredPosition->y, -(contentHeight() - 600) / 2, 1e-3);
  Frame();
  Frame();
  EXPECT_EQ(changes.size(), 2u);  // one event per change, none while still
}

TEST_F(ScrollRectTest, AFlingCoastsDeceleratesAndStopsInsideTheBounds) {
  // A quick upward swipe: 300 px in 5 frames.
  Drag({540, 1200}, {540, 900}, 5);
  const float released = list->content->anchoredPosition->y;
  // Negative is upward, the way the content follows the finger.
  EXPECT_LT(list->velocity().y, -1000);
  RunFor(0.2);
  const float coasted = list->content->anchoredPosition->y;
  EXPECT_LT(coasted, released - 50);  // kept moving after the release
  RunFor(10);
  // Compared exactly: the fling has to come to a full stop, not just slow down.
  EXPECT_EQ(list->velocity().y, 0);
  const float min = -(contentHeight() - 600);
  EXPECT_GE(list->content->anchoredPosition->y, min - 0.5f);
  EXPECT_LE(list->content->anchoredPosition->y, 0.5f);
}

TEST_F(ScrollRectTest, PullingPastTheTopStretchesAndSpringsBack) {
  Down(540, 700);
  Frame();
  // Moved by hand instead of with Drag(), which would release the pointer before the stretched
  // position could be read.
  for (int i = 1; i <= 10; ++i) {
    Move(540, 700 + 40 * i);
    Frame();
  }
  const float pulled = list->content->anchoredPosition->y;
  EXPECT_GT(pulled, 0);
  EXPECT_LT(pulled, 380);  // less than the finger travelled past the threshold
  Up(540, 1100);
  RunFor(2);
  EXPECT_NEAR(list->content->anchoredPosition->y, 0, 0.5f);
  EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 1e-3);
}

TEST_F(ScrollRectTest, ScrollingCanBeSwitchedOffAndTheWheelScrolls) {
  list->vertical = false;
  Drag({540, 1200}, {540, 800}, 5);
  RunFor(1);
  EXPECT_EQ(list->content->anchoredPosition->y, 0);

  // Switched back on so that the disabled component alone has to stop the next drag.
  list->vertical = true;
  list->SetEnabled(false);
  Drag({540, 1200}, {540, 800}, 5);
  RunFor(1);
  EXPECT_EQ(list->content->anchoredPosition->y, 0);

  list->SetEnabled(true);
  // Built by hand because the fixture's Push() does not set a wheel amount. The point is the
  // centre of the list.
  InputEvent wheel;
  wheel.type = InputEventType::Wheel;
  wheel.x = 540;
  wheel.y = 960;
  wheel.wheel = -3;  // towards the bottom
  engine().input().Push(wheel);
  Frame();
  EXPECT_NEAR(list->content->anchoredPosition->y, -3 * list->scrollSensitivity, 1e-3);
}

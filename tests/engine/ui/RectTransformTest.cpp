/*
 * Checks how anchors, pivot, offset, size, scale and rotation combine into a rectangle on the 1080
 * x 1920 canvas, and the hit and visibility tests that build on it. Coordinates run right and
 * down, and a node without a parent is laid out against the canvas. The tests run no frame:
 * results are read straight after the fields are set, so they must follow from the current values.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using testsupport::ExpectRect;

namespace {

class RectTransformTest : public testsupport::UiFixture {
 protected:
  // A new node has its anchors and pivot at the centre, so it sits in the middle of its parent
  // until a test moves it.
  RectTransform* Node(GameObject* parent = nullptr) {
    return CreateUiObject(parent, "node")->GetComponent<RectTransform>();
  }
};

struct AnchorCase {
  const char* name;
  // sizeDelta is added to the span between the anchors, so it is the plain size only where both
  // anchors coincide on that axis.
  Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Rect expected;
};

}  // namespace

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsAgainstTheCanvas) {
  // In "top strip" the anchors span the full 1080 px, so the width is 1080 - 40 = 1040 and the
  // left edge is 540 - 520 = 20. In "pivot offset" the pivot is the bottom left corner, which puts
  // the top at 960 - 100 = 860.
  const AnchorCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
      {"top-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}, {10, 20, 200, 100}},
      {"bottom-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {975, 1865, 100, 50}},
      {"top strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {-40, 120}, {20, 30, 1040, 120}},
      {"pivot offset", {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 100}, {540, 860, 100, 100}},
  };
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = Node();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.sizeDelta;
    ExpectRect(rt->WorldRect(), c.expected.x, c.expected.y, c.expected.w, c.expected.h);
  }
}

TEST_F(RectTransformTest, StretchInsetsWorkForAnyPivot) {
  for (Vector2 pivot : {Vector2{0, 0}, Vector2{.5f, .5f}, Vector2{1, .25f}}) {
    RectTransform* rt = Node();
    rt->pivot = pivot;
    // The insets are left, top, right and bottom, and the pivot must not shift the result.
    rt->Stretch(10, 20, 30, 40);
    ExpectRect(rt->WorldRect(), 10, 20, 1080 - 40, 1920 - 60);
  }
}

TEST_F(RectTransformTest, ChildLaysOutInsideAScaledParentAndPositionsRoundTrip) {
  RectTransform* parent = Node();
  parent->sizeDelta = {400, 400};
  // Scaling about the central pivot gives 800 px starting at 540 - 400 = 140. The child's offset
  // and size double as well: 140 + 2 * 10 = 160, and 100 px wide.
  parent->transform().localScale = {2, 2, 1};
  RectTransform* child = Node(&parent->gameObject());
  child->SetAnchors({0, 0}, {0, 0});
  child->pivot = {0, 0};
  child->anchoredPosition = {10, 10};
  child->sizeDelta = {50, 50};
  ExpectRect(parent->WorldRect(), 140, 560, 800, 800);
  ExpectRect(child->WorldRect(), 160, 580, 100, 100);

  // Sets where the pivot lies on the canvas. It is the child's top left corner here, so the child
  // now covers x 700..800 and y 900..1000.
  child->SetPosition({700, 900});
  EXPECT_NEAR(child->position().x, 700, 1e-3);
  EXPECT_NEAR(child->position().y, 900, 1e-3);
  EXPECT_TRUE(child->ContainsCanvasPoint({750, 950}));
  EXPECT_FALSE(child->ContainsCanvasPoint({690, 950}));
}

TEST_F(RectTransformTest, RotationTurnsCounterClockwiseAboutThePivotAndHitsFollow) {
  RectTransform* bar = Node();
  bar->sizeDelta = {400, 40};  // a wide bar centred on the canvas
  bar->transform().localRotation = 90;
  // Standing upright now: 40 wide, 400 tall, same centre.
  ExpectRect(bar->WorldRect(), 520, 760, 40, 400);
  // This point hits only the turned bar, while the next one lay inside the bar before it was
  // turned.
  EXPECT_TRUE(bar->ContainsCanvasPoint({540, 780}));
  EXPECT_FALSE(bar->ContainsCanvasPoint({700, 960}));
  // Local +x (the bar's right end) points up on screen after a CCW turn.
  Vector2 rightEnd = bar->LocalToCanvas().Apply({200, 0});
  EXPECT_NEAR(rightEnd.x, 540, 1e-3);
  EXPECT_NEAR(rightEnd.y, 760, 1e-3);
}

TEST_F(RectTransformTest, OnScreenAccountsForCanvasMasksAndActivity) {
  RectTransform* inside = Node();
  EXPECT_TRUE(IsRectOnScreen(*inside));

  RectTransform* offscreen = Node();
  offscreen->anchoredPosition = {2000, 0};
  EXPECT_FALSE(IsRectOnScreen(*offscreen));

  RectTransform* partly = Node();
  // Puts the centre at x = -20; a part that still reaches into the canvas is enough.
  partly->anchoredPosition = {-560, 0};  // half over the left edge
  EXPECT_TRUE(IsRectOnScreen(*partly));

  RectTransform* viewport = Node();
  viewport->sizeDelta = {300, 300};
  viewport->gameObject().AddComponent<RectMask>();
  RectTransform* row = Node(&viewport->gameObject());
  // The centre is at y 1360, still on the canvas, so it is the mask over y 810..1110 that hides
  // the row.
  row->anchoredPosition = {0, 400};  // scrolled out below the viewport
  EXPECT_FALSE(IsRectOnScreen(*row));
  row->anchoredPosition = {0, 150};  // straddling its bottom edge
  EXPECT_TRUE(IsRectOnScreen(*row));

  // The row's own active flag is untouched; its inactive parent hides it.
  viewport->gameObject().SetActive(false);
  EXPECT_FALSE(IsRectOnScreen(*row));
}

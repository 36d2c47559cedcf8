/*
 * Checks where vertical, horizontal and grid layout groups put their children, against rectangles
 * worked out by hand. A test creates a group, sets its fields, adds children and then triggers the
 * layout, either at once with Rebuild() or through the next Frame(). The group's top left corner
 * sits at the canvas origin, so the expected world rectangles can be read as positions inside the
 * group.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using testsupport::ExpectRect;

namespace {

class LayoutGroupTest : public testsupport::UiFixture {
 protected:
  // Zero anchors and a zero pivot pin the top left corner to (0, 0), and a group that grows to fit
  // then extends down from there.
  RectTransform* Root(Vector2 size) {
    RectTransform* rt = CreateUiObject(nullptr, "group", size)->GetComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->pivot = {0, 0};
    return rt;
  }
  RectTransform* Child(RectTransform* parent, Vector2 size) {
    return CreateUiObject(&parent->gameObject(), "child", size)->GetComponent<RectTransform>();
  }
};

}  // namespace

TEST_F(LayoutGroupTest, ColumnStacksRowsFillsWidthAndGrowsToFit) {
  RectTransform* content = Root({500, 10});
  auto* column = content->gameObject().AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom: the rows start at x 10 and y 30 and are 500 - 10 - 20 =
  // 470 wide.
  column->padding = {10, 20, 30, 40};
  column->spacing = 5;
  column->controlChildWidth = true;
  column->fitContentHeight = true;
  RectTransform* a = Child(content, {50, 100});
  RectTransform* hidden = Child(content, {50, 999});
  RectTransform* b = Child(content, {50, 60});
  // An inactive child takes up neither height nor spacing, so b lands at 30 + 100 + 5 = 135 in
  // spite of the 999 px between them.
  hidden->gameObject().SetActive(false);
  column->Rebuild();

  ExpectRect(a->WorldRect(), 10, 30, 470, 100);
  ExpectRect(b->WorldRect(), 10, 135, 470, 60);
  EXPECT_NEAR(content->size().y, 30 + 100 + 5 + 60 + 40, 1e-3);

  // A row added later is placed by the next frame without an explicit rebuild.
  RectTransform* c = Child(content, {50, 40});
  // The new row goes below b, at 135 + 60 + 5 = 200, and the content grows by its height plus one
  // spacing.
  Frame();
  ExpectRect(c->WorldRect(), 10, 200, 470, 40);
  EXPECT_NEAR(content->size().y, 30 + 100 + 5 + 60 + 5 + 40 + 40, 1e-3);
}

TEST_F(LayoutGroupTest, RowCanRunRightToLeftAndAlignsTheBlock) {
  RectTransform* bar = Root({600, 100});
  auto* row = bar->gameObject().AddComponent<HorizontalLayoutGroup>();
  row->spacing = 10;
  row->reverseArrangement = true;
  // The block is 100 + 10 + 200 = 310 px wide, so it starts at 600 - 310 = 290. Vertically each
  // child is centred by itself: (100 - 60) / 2 = 20 and (100 - 40) / 2 = 30.
  row->childAlignment = TextAnchor::MiddleRight;
  RectTransform* first = Child(bar, {100, 40});
  RectTransform* second = Child(bar, {200, 60});
  row->Rebuild();
  // Reversed: the second child comes first on the left; the block hugs the right edge.
  ExpectRect(second->WorldRect(), 290, 20, 200, 60);
  ExpectRect(first->WorldRect(), 500, 30, 100, 40);
}

TEST_F(LayoutGroupTest, GridFillsColumnsFromTheChosenCorner) {
  RectTransform* grid = Root({400, 400});
  auto* g = grid->gameObject().AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 20};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  // The corner is that of the block of cells, not of the group: three columns take 320 of the 400
  // px, so the rightmost starts at 2 * 110 = 220 and 80 px stay free.
  g->startCorner = GridLayoutGroup::Corner::UpperRight;
  g->fitContentHeight = true;
  std::vector<RectTransform*> cells;
  // Seven cells in three columns make three rows, the last holding one cell. The 1 x 1 size is
  // replaced by cellSize.
  for (int i = 0; i < 7; ++i) cells.push_back(Child(grid, {1, 1}));
  g->Rebuild();
  ExpectRect(cells[0]->WorldRect(), 220, 0, 100, 50);  // top row, rightmost column
  ExpectRect(cells[2]->WorldRect(), 0, 0, 100, 50);
  ExpectRect(cells[3]->WorldRect(), 220, 70, 100, 50);
  ExpectRect(cells[6]->WorldRect(), 220, 140, 100, 50);
  EXPECT_NEAR(grid->size().y, 3 * 50 + 2 * 20, 1e-3);
}

TEST_F(LayoutGroupTest, ChildMovedOffItsSlotIsPlacedAgainByTheNextFrame) {
  // Every child setting the layout reads; a change to any of them must relayout.
  struct Case {
    const char* what;
    // A pointer to the member lets one loop edit different properties; axis picks x (0) or y (1)
    // of the vector.
    Drawn<Vector2, Component> RectTransform::*field;
    int axis;
    // Has to differ from what the layout left behind, or the case would change nothing.
    float value;
  };
  // The layout leaves both anchors at 0, so a lower minimum keeps the size positive.
  const Case cases[] = {
      {"pivot.x", &RectTransform::pivot, 0, 1},
      {"pivot.y", &RectTransform::pivot, 1, 1},
      {"anchorMin.x", &RectTransform::anchorMin, 0, -0.25f},
      {"anchorMin.y", &RectTransform::anchorMin, 1, -0.25f},
      {"anchorMax.x", &RectTransform::anchorMax, 0, 0.5f},
      {"anchorMax.y", &RectTransform::anchorMax, 1, 0.5f},
      {"anchoredPosition.x", &RectTransform::anchoredPosition, 0, 300},
      {"anchoredPosition.y", &RectTransform::anchoredPosition, 1, 300},
      {"sizeDelta.x", &RectTransform::sizeDelta, 0, 80},
      {"sizeDelta.y", &RectTransform::sizeDelta, 1, 20},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    RectTransform* content = Root({400, 400});
    auto* column = content->gameObject().AddComponent<VerticalLayoutGroup>();
    column->padding = {10, 0, 20, 0};
    column->spacing = 5;
    Child(content, {50, 100});
    RectTransform* second = Child(content, {60, 40});
    Frame();
    // The second child sits below the top padding, the first child and one spacing: 20 + 100 + 5 =
    // 125.
    ExpectRect(second->WorldRect(), 10, 125, 60, 40);

    Vector2& field = (second->*test.field).edit();
    (test.axis == 0 ? field.x : field.y) = test.value;
    Frame();
    // Position alone is compared, because the sizeDelta cases change the child's size and this
    // column does not control it.
    const Rect placed = second->WorldRect();
    EXPECT_NEAR(placed.x, 10, 1e-3);
    EXPECT_NEAR(placed.y, 125, 1e-3);
    EXPECT_EQ(second->anchorMin, (Vector2{0, 0}));
    EXPECT_EQ(second->anchorMax, (Vector2{0, 0}));
    // Removes the group so that it takes no part in the frames of the next case.
    engine().DestroyImmediate(&content->gameObject());
  }
}

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class EventSystemTest : public testsupport::UiFixture {
 protected:
  // A button at a canvas point, counting its clicks in `clicks[name]`.
  Button* ButtonAt(GameObject* parent, const std::string& name, Vector2 center,
                   Vector2 size = {300, 120}) {
    Button* b = CreateButton(parent, name, "", size);
    b->GetComponent<RectTransform>()->SetPosition(center);
    b->onClick.AddListener([this, name] { clicks[name]++; });
    return b;
  }
  GameObject* CanvasRoot(int sortOrder = 0) {
    return &CreateCanvas(engine(), "canvas", sortOrder)->gameObject();
  }
  std::map<std::string, int> clicks;
};

}  // namespace

TEST_F(EventSystemTest, TheTopmostTargetGetsTheClick) {
  // Later siblings draw on top inside a canvas; a higher sort order wins
  // across canvases even when that canvas was made first.
  GameObject* top = CanvasRoot(5);
  GameObject* bottom = CanvasRoot(0);
  ButtonAt(bottom, "under", {540, 500});
  ButtonAt(bottom, "over", {540, 500});
  Tap(540, 500);
  EXPECT_EQ(clicks["over"], 1);
  EXPECT_EQ(clicks["under"], 0);

  ButtonAt(top, "front canvas", {540, 500});
  Tap(540, 500);
  EXPECT_EQ(clicks["front canvas"], 1);
  EXPECT_EQ(clicks["over"], 1);

  // Equal sort order: the canvas enabled later is on top.
  GameObject* later = CanvasRoot(5);
  ButtonAt(later, "later canvas", {540, 500});
  Tap(540, 500);
  EXPECT_EQ(clicks["later canvas"], 1);
  EXPECT_EQ(clicks["front canvas"], 1);
}

TEST_F(EventSystemTest, WhatLiesOnTopDecidesWhetherAClickGetsThrough) {
  struct Case {
    const char* name;
    std::function<void(GameObject* root, Button* button)> cover;
    int expectedClicks;
  };
  const Case cases[] = {
      {"nothing on top", [](GameObject*, Button*) {}, 1},
      {"a label over it lets the pointer through",
       [](GameObject* root, Button*) {
         CreateText(root, "label", "x", 40, {}, {600, 600});
       },
       1},
      {"an image over it blocks",
       [](GameObject* root, Button*) {
         CreateImage(root, "blocker", {0, 0, 0, 0}, {600, 600});
       },
       0},
      {"an image that is no raycast target does not",
       [](GameObject* root, Button*) {
         CreateImage(root, "decor", {0, 0, 0, 0}, {600, 600})->raycastTarget = false;
       },
       1},
      {"not interactable", [](GameObject*, Button* b) { b->SetInteractable(false); }, 0},
      {"a group that is not interactable",
       [](GameObject*, Button* b) {
         b->gameObject().AddComponent<CanvasGroup>()->interactable = false;
       },
       0},
      {"a group of the blocker that lets raycasts through",
       [](GameObject* root, Button*) {
         Image* blocker = CreateImage(root, "blocker", {0, 0, 0, 0}, {600, 600});
         blocker->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* root = CanvasRoot();
    Button* target = ButtonAt(root, "target", {540, 900});
    c.cover(root, target);
    clicks.clear();
    Tap(540, 900);
    EXPECT_EQ(clicks["target"], c.expectedClicks);
    engine().DestroyImmediate(root);
  }
}

TEST_F(EventSystemTest, NonInteractableWidgetsStillShieldWhatIsBehindThem) {
  GameObject* root = CanvasRoot();
  ButtonAt(root, "behind", {540, 900});
  Button* front = ButtonAt(root, "front", {540, 900});
  front->SetInteractable(false);
  Tap(540, 900);
  EXPECT_EQ(clicks["front"], 0);
  EXPECT_EQ(clicks["behind"], 0);

  // A group that stops blocking raycasts takes its widgets out of hit testing.
  engine().DestroyImmediate(&front->gameObject());
  Button* ghost = ButtonAt(CanvasRoot(1), "ghost", {540, 900});
  ghost->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Tap(540, 900);
  EXPECT_EQ(clicks["ghost"], 0);
  EXPECT_EQ(clicks["behind"], 1);
}

TEST_F(EventSystemTest, ReleaseOutsideOrAfterAScrollDragGivesNoClick) {
  GameObject* root = CanvasRoot();
  Button* plain = ButtonAt(root, "plain", {540, 300});
  int ups = 0;
  plain->onUp.AddListener([&] { ups++; });

  // Moving within the button and releasing on it still clicks (no drag handler).
  Drag({540, 300}, {600, 320});
  EXPECT_EQ(clicks["plain"], 1);
  // Released off the button: no click, but the press ends.
  Drag({540, 300}, {540, 700});
  EXPECT_EQ(clicks["plain"], 1);
  EXPECT_EQ(ups, 2);

  ScrollRect* list = CreateScrollView(root, "list", {800, 800});
  list->GetComponent<RectTransform>()->SetPosition({540, 1300});
  Button* row = CreateButton(&list->content->gameObject(), "row", "", {700, 150});
  row->onClick.AddListener([this] { clicks["row"]++; });
  int rowUps = 0;
  row->onUp.AddListener([&] { rowUps++; });
  for (int i = 0; i < 9; ++i) CreateButton(&list->content->gameObject(), "more", "", {700, 150});
  Frame();  // layout
  const Vector2 rowCenter = row->GetComponent<RectTransform>()->WorldRect().Center();

  Tap(rowCenter.x, rowCenter.y);
  EXPECT_EQ(clicks["row"], 1);
  EXPECT_EQ(rowUps, 1);

  // A drag that starts on the row scrolls the list: the row is released when
  // the drag begins and gets no click, though the pointer ends on it again.
  const float before = list->content->anchoredPosition->y;
  Down(rowCenter.x, rowCenter.y);
  Frame();
  Move(rowCenter.x, rowCenter.y - 60);  // past the threshold: the drag begins here
  Frame();
  EXPECT_EQ(rowUps, 2);
  Move(rowCenter.x, rowCenter.y - 100);
  Frame();
  EXPECT_NEAR(list->content->anchoredPosition->y, before - 40, 1e-3);
  Move(rowCenter.x, rowCenter.y);
  Frame();
  Up(rowCenter.x, rowCenter.y);
  Frame();
  EXPECT_EQ(clicks["row"], 1);
  EXPECT_EQ(rowUps, 2);  // the release is not sent twice
}

TEST_F(EventSystemTest, FingersAreTrackedByIdNotByOrder) {
  GameObject* root = CanvasRoot();
  ButtonAt(root, "left", {270, 900});
  ButtonAt(root, "right", {810, 900});
  Down(810, 900, 7);
  Down(270, 900, 3);
  Frame();
  ASSERT_TRUE(events_->PointerPosition(7).has_value());
  EXPECT_FLOAT_EQ(events_->PointerPosition(7)->x, 810);
  EXPECT_EQ(events_->PointersDown(), (std::vector<int>{7, 3}));
  Move(280, 905, 3);
  Up(810, 900, 7);  // the first finger lifts first
  Frame();
  EXPECT_EQ(clicks["right"], 1);
  EXPECT_EQ(clicks["left"], 0);
  EXPECT_FALSE(events_->IsPointerDown(7));
  EXPECT_FLOAT_EQ(events_->PointerPosition(3)->x, 280);
  Up(280, 905, 3);
  Frame();
  EXPECT_EQ(clicks["left"], 1);
  EXPECT_TRUE(events_->PointersDown().empty());
}

TEST_F(EventSystemTest, LongPressFiresOnceAndReplacesTheClick) {
  GameObject* root = CanvasRoot();
  Button* b = ButtonAt(root, "hold", {540, 900});
  int longPresses = 0;
  b->onLongPress.AddListener([&] { longPresses++; });

  Down(540, 900);
  RunFor(0.45);
  EXPECT_EQ(longPresses, 0);
  RunFor(0.1);
  EXPECT_EQ(longPresses, 1);
  RunFor(1.0);
  EXPECT_EQ(longPresses, 1);
  Up(540, 900);
  Frame();
  EXPECT_EQ(clicks["hold"], 0);

  // Moving past the drag threshold before the time is up cancels it.
  Down(540, 900);
  Frame();
  Move(540, 940);
  RunFor(1.0);
  Up(540, 900);
  Frame();
  EXPECT_EQ(longPresses, 1);
  EXPECT_EQ(clicks["hold"], 1);
}

TEST_F(EventSystemTest, BackKeyIsAKeyEventForThisFrameOnly) {
  std::vector<std::string> keys;
  events_->keyPressed.AddListener([&](const std::string& k) { keys.push_back(k); });
  Key("Escape");
  Frame();
  EXPECT_EQ(keys, (std::vector<std::string>{"Escape"}));
  EXPECT_TRUE(events_->GetKeyDown("Escape"));
  Frame();
  EXPECT_FALSE(events_->GetKeyDown("Escape"));
}

TEST_F(EventSystemTest, AnObjectDestroyedWhilePressedIsForgotten) {
  GameObject* root = CanvasRoot();
  Button* b = ButtonAt(root, "doomed", {540, 900});
  Down(540, 900);
  Frame();
  engine().Destroy(&b->gameObject());
  Frame();  // destroyed at the end of this frame
  Move(560, 900);
  Up(560, 900);
  Frame();
  EXPECT_EQ(clicks["doomed"], 0);
  EXPECT_TRUE(events_->PointersDown().empty());
}

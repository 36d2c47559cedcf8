#include <gtest/gtest.h>

#include "engine/input/PanPinchGesture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A touch surface like the board camera's: pointer downs and ups from the
// event system feed the recognizer, each frame sums what it reports.
class TouchSurface : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  void OnPointerDown(PointerEventData& e) override {
    gesture.Down(e.pointerId, e.position, *engine().events());
  }
  void OnPointerUp(PointerEventData& e) override { gesture.Up(e.pointerId, *engine().events()); }
  void Update() override {
    last = gesture.Update(*engine().events());
    pan = pan + last.pan;
    pinch += last.pinch;
  }
  PanPinchGesture gesture;
  PanPinchGesture::Step last;
  Vector2 pan;
  float pinch = 0;
};

class PanPinchGestureTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* root = &CreateCanvas(engine(), "board")->gameObject();
    Image* area = CreateImage(root, "touch", Color::Transparent());
    area->GetComponent<RectTransform>()->Stretch();
    surface = area->gameObject().AddComponent<TouchSurface>();
  }
  TouchSurface* surface = nullptr;
};

}  // namespace

TEST_F(PanPinchGestureTest, OneFingerPansTwoPinchAndTheSecondTakesOverWithoutAJump) {
  Down(500, 900, 4);
  Frame();
  Move(530, 880, 4);
  Frame();
  EXPECT_FLOAT_EQ(surface->pan.x, 30);
  EXPECT_FLOAT_EQ(surface->pan.y, -20);

  // A second finger: the two spread apart by 100 px; no pan meanwhile.
  Down(530, 1180, 9);  // 300 px below finger 4
  Frame();
  EXPECT_TRUE(surface->gesture.pinching());
  Move(530, 830, 4);
  Move(530, 1230, 9);
  Frame();
  EXPECT_FLOAT_EQ(surface->pinch, 100);
  EXPECT_FLOAT_EQ(surface->pan.x, 30);

  // The first finger lifts: finger 9 pans from where it is now.
  Up(530, 830, 4);
  Frame();
  EXPECT_EQ(surface->gesture.firstPointer(), 9);
  EXPECT_FALSE(surface->gesture.pinching());
  EXPECT_EQ(surface->last.pan, (Vector2{0, 0}));
  Move(510, 1230, 9);
  Frame();
  EXPECT_FLOAT_EQ(surface->last.pan.x, -20);
  Up(510, 1230, 9);
  Frame();
  EXPECT_FALSE(surface->gesture.pressed());
}

TEST(PanPinchGestureUnitTest, PositionsAreLookedUpByIdAndUnknownIdsChangeNothing) {
  std::map<int, Vector2> touches{{12, {0, 0}}, {3, {0, 100}}};
  auto at = [&](int id) -> std::optional<Vector2> {
    auto it = touches.find(id);
    if (it == touches.end()) return std::nullopt;
    return it->second;
  };
  PanPinchGesture g;
  g.Down(12, {0, 0}, at);
  g.Down(3, {0, 100}, at);
  g.Down(5, {0, 500}, at);  // a third finger is ignored
  touches[3] = {0, 160};
  EXPECT_FLOAT_EQ(g.Update(at).pinch, 60);
  g.Up(5, at);  // not tracked: nothing changes
  EXPECT_TRUE(g.pinching());
  touches.erase(12);
  g.Up(12, at);
  EXPECT_EQ(g.firstPointer(), 3);
  touches[3] = {10, 160};
  EXPECT_FLOAT_EQ(g.Update(at).pan.x, 10);
}

#include <gtest/gtest.h>

#include "engine/input/InputEvent.h"
#include "engine/render/CameraRig.h"
#include "engine/ui/RectTransform.h"
#include "game/board/Camera/Cinetouch.h"
#include "game/board/UI/BoardView.h"
#include "tests/game/board/BoardTestFixture.h"

namespace {

using engine::InputEventType;
using game::Cinetouch;

constexpr float kSize = 3.81f;

// The board with its touch surface on a camera rig of the test's own, the
// sensitivity the game sets (the board under the finger follows it).
class CinetouchTest : public boardtest::BoardTest {
 protected:
  void SetUp() override {
    auto& w = Start({.withPointer = true});
    camera = &rig.Add("PawnCamera", 10, {{0, 0}, kSize});
    rig.SetActive("PawnCamera", true);
    rig.SetDefaultBlend({engine::BlendStyle::Cut, 0});
    view = w.parts().boardView;
    touch = w.parts().cinetouch;
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(w.hub().cinetouch, touch);
    view->camera = &rig;
    view->referenceSize = kSize;
    touch->cineCam = &offset;
    touch->virtualCamera = camera;
    touch->SenstivityX = touch->SenstivityY = 1 / (game::BoardView::kPixelsPerUnit * kSize);
    touch->zoomSenstivity = 0.005f;
    ASSERT_TRUE(w.hub().canRollAgain);
  }
  void Push(InputEventType type, float x, float y, int id = 0) {
    engine::InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.pointerId = id;
    world().engine().input().Push(e);
  }
  void Frame() {
    world().engine().Frame();
    rig.Update(0.016f);
  }
  // A drag by one finger from `from` by `by` in `steps` frames, lifted.
  void Drag(engine::Vector2 from, engine::Vector2 by, int steps = 1, int id = 3) {
    Push(InputEventType::PointerDown, from.x, from.y, id);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      const float f = float(i) / float(steps);
      Push(InputEventType::PointerMove, from.x + by.x * f, from.y + by.y * f, id);
      Frame();
    }
    Push(InputEventType::PointerUp, from.x + by.x, from.y + by.y, id);
    Frame();
  }
  engine::Vector2 Shift() {
    Frame();
    return view->world->anchoredPosition;
  }

  engine::CameraRig rig;
  engine::VirtualCamera* camera = nullptr;
  engine::Vector3 offset{};
  game::BoardView* view = nullptr;
  Cinetouch* touch = nullptr;
};

TEST_F(CinetouchTest, TheBoardFollowsTheFingerByItsMovementWhateverTheFrameRate) {
  // Right by 60 and up by 30 canvas pixels, in one frame.
  Drag({200, 250}, {60, -30});
  EXPECT_NEAR(offset.x, -0.6f, 1e-4f);
  EXPECT_NEAR(offset.y, -0.3f, 1e-4f);
  EXPECT_NEAR(camera->offset().x, -0.6f, 1e-4f) << "the rig's camera carries the offset";
  engine::Vector2 shift = Shift();
  EXPECT_NEAR(shift.x, 60, 0.01f);
  EXPECT_NEAR(shift.y, -30, 0.01f) << "the board moved with the finger";

  // The same drag back in twelve frames lands where it started: the
  // movement counts, not the frames' lengths.
  Drag({260, 220}, {-60, 30}, 12);
  EXPECT_NEAR(offset.x, 0, 1e-4f);
  EXPECT_NEAR(offset.y, 0, 1e-4f);

  // Zoomed in the same drag moves the offset less, so the board still
  // follows the finger on the screen.
  camera->SetOrthographicSize(kSize / 2);
  Drag({200, 250}, {40, 0});
  EXPECT_NEAR(offset.x, -0.2f, 1e-4f);
  EXPECT_NEAR(Shift().x, 40, 0.01f);
}

TEST_F(CinetouchTest, DragsAndPinchesStopAtTheLimits) {
  // Far beyond the board: each axis stops at its own limit.
  Drag({100, 200}, {900, 1500}, 3);
  EXPECT_FLOAT_EQ(offset.x, -Cinetouch::kOffsetLimitX);
  EXPECT_FLOAT_EQ(offset.y, Cinetouch::kOffsetLimitY);
  Drag({1000, 1700}, {-950, -1650}, 3);
  EXPECT_FLOAT_EQ(offset.x, Cinetouch::kOffsetLimitX);
  EXPECT_FLOAT_EQ(offset.y, -Cinetouch::kOffsetLimitY);

  // Spreading two fingers zooms in down to 2.5; bringing them together
  // zooms out up to 5, and the view does not pan meanwhile.
  const engine::Vector3 before = offset;
  Push(InputEventType::PointerDown, 300, 250, 1);
  Frame();
  Push(InputEventType::PointerDown, 400, 250, 2);
  Frame();
  Push(InputEventType::PointerMove, 100, 250, 1);
  Push(InputEventType::PointerMove, 1000, 250, 2);
  Frame();
  EXPECT_FLOAT_EQ(camera->orthographicSize(), Cinetouch::kMinSize);
  Push(InputEventType::PointerMove, 540, 250, 1);
  Push(InputEventType::PointerMove, 545, 250, 2);
  Frame();
  EXPECT_FLOAT_EQ(camera->orthographicSize(), Cinetouch::kMaxSize);
  EXPECT_EQ(offset, before);
  Frame();
  EXPECT_NEAR(view->world->transform().localScale->x, kSize / Cinetouch::kMaxSize, 1e-5f);

  // The wheel zooms too, within the same limits.
  engine::InputEvent wheel;
  wheel.type = InputEventType::Wheel;
  wheel.x = 200;
  wheel.y = 250;
  wheel.wheel = 2;
  Push(InputEventType::PointerUp, 540, 250, 1);
  Push(InputEventType::PointerUp, 545, 250, 2);
  world().engine().input().Push(wheel);
  Frame();
  EXPECT_FLOAT_EQ(camera->orthographicSize(), Cinetouch::kMaxSize - 2 * touch->wheelSenstivity);
  wheel.wheel = 100;
  world().engine().input().Push(wheel);
  Frame();
  EXPECT_FLOAT_EQ(camera->orthographicSize(), Cinetouch::kMinSize);
}

TEST_F(CinetouchTest, LiftingTheFirstOfTwoFingersHandsTheDragOverWithoutAJump) {
  Push(InputEventType::PointerDown, 200, 250, 7);
  Frame();
  Push(InputEventType::PointerDown, 400, 300, 4);
  Frame();
  // Both move, then the first lifts: finger 4's id is no index of the
  // touches down, and its own position is the one read.
  Push(InputEventType::PointerMove, 150, 250, 7);
  Push(InputEventType::PointerMove, 450, 320, 4);
  Frame();
  const engine::Vector3 before = offset;
  Push(InputEventType::PointerUp, 150, 250, 7);
  Frame();
  Frame();
  EXPECT_EQ(offset, before) << "no jump when the first finger lifts";
  EXPECT_TRUE(touch->Pressed());
  EXPECT_FALSE(touch->secendPressed());
  Push(InputEventType::PointerMove, 500, 320, 4);
  Frame();
  EXPECT_NEAR(offset.x - before.x, -0.5f * camera->orthographicSize() / kSize, 1e-4f)
      << "the second finger drags on from where it is";
  EXPECT_NEAR(offset.y, before.y, 1e-5f);
  Push(InputEventType::PointerUp, 500, 320, 4);
  Frame();
  EXPECT_FALSE(touch->Pressed());
}

TEST_F(CinetouchTest, ATouchThatStartsWhileTheBoardIsHeldMovesNothing) {
  world().hub().canRollAgain = false;
  Drag({200, 250}, {300, 300}, 2);
  Push(InputEventType::PointerDown, 300, 250, 1);
  Push(InputEventType::PointerDown, 400, 250, 2);
  Frame();
  Push(InputEventType::PointerMove, 100, 250, 1);
  Push(InputEventType::PointerMove, 1000, 250, 2);
  Frame();
  Push(InputEventType::PointerUp, 100, 250, 1);
  Push(InputEventType::PointerUp, 1000, 250, 2);
  Frame();
  EXPECT_EQ(offset, (engine::Vector3{}));
  EXPECT_FLOAT_EQ(camera->orthographicSize(), kSize);
  EXPECT_FALSE(touch->Pressed());

  // A drag begun between rolls goes on while a roll holds the board, and
  // its lift is taken; the next touch waits for the gate.
  world().hub().canRollAgain = true;
  Push(InputEventType::PointerDown, 200, 250, 5);
  Frame();
  world().hub().canRollAgain = false;
  Push(InputEventType::PointerMove, 300, 250, 5);
  Frame();
  EXPECT_NEAR(offset.x, -1, 1e-4f);
  Push(InputEventType::PointerUp, 300, 250, 5);
  Frame();
  EXPECT_FALSE(touch->Pressed());

  // Switched off (as the tutorial does), the surface takes nothing.
  world().hub().canRollAgain = true;
  touch->SetEnabled(false);
  Drag({200, 250}, {100, 0});
  EXPECT_NEAR(offset.x, -1, 1e-4f);
}

}  // namespace

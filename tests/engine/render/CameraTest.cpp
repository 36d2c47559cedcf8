/*
 * Checks the 2D camera's conversions and the rig that chooses and blends between named virtual
 * cameras. Activation and priority changes are followed by an Update, which picks the live camera
 * and advances any blend by the given seconds; the tests read the output after it. A blend starts
 * from the current output, so a switch never makes the view jump unless it is a cut. ApplyTo then
 * copies the result into a real camera.
 */
#include <gtest/gtest.h>

#include "engine/render/CameraRig.h"

namespace engine {
namespace {

TEST(Camera2DTest, WorldAndScreenConvertBothWays) {
  Camera2D camera({0, 0, 1080, 1920}, {{10, -4}, 4});  // 8 world units tall
  // The size is half the visible height, so 1920 px show 8 units at 240 px each. One unit right
  // and up from the centre is therefore (540 + 240, 960 - 240).
  EXPECT_FLOAT_EQ(camera.Zoom(), 240);
  // The camera's position is the viewport centre; world y points up.
  EXPECT_EQ(camera.WorldToScreen({10, -4}), (Vector2{540, 960}));
  EXPECT_EQ(camera.WorldToScreen({11, -3}), (Vector2{780, 720}));
  const Vector2 screens[] = {{0, 0}, {1080, 1920}, {123.5f, 777}};
  for (Vector2 s : screens) {
    Vector2 back = camera.WorldToScreen(camera.ScreenToWorld(s));
    EXPECT_NEAR(back.x, s.x, 1e-3);
    EXPECT_NEAR(back.y, s.y, 1e-3);
  }
  // At 480 px per unit, 1920 px show 4 units, which is a size of 2.
  camera.SetZoom(480);
  EXPECT_FLOAT_EQ(camera.orthographicSize(), 2);
  camera.SetOrthographicSize(0);  // clamped, conversions stay finite
  EXPECT_TRUE(std::isfinite(camera.ScreenToWorld({0, 0}).x));
}

TEST(Camera2DTest, ViewportOffsetsTheCentre) {
  Camera2D camera({100, 200, 400, 400}, {{0, 0}, 1});
  // The centre is (100 + 200, 200 + 200). With 400 px for 2 units, one unit is 200 px.
  EXPECT_EQ(camera.WorldToScreen({0, 0}), (Vector2{300, 400}));
  EXPECT_EQ(camera.WorldToScreen({1, 1}), (Vector2{500, 200}));
}

class CameraRigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // "pawn" and "build" share a priority on purpose, to test ties. All positions and sizes
    // differ, so the output tells which camera is shown.
    rig.Add("pawn", 10, {{0, 0}, 4});
    rig.Add("build", 10, {{100, 0}, 8});
    rig.Add("board", 5, {{0, 100}, 12});
    rig.SetDefaultBlend({BlendStyle::EaseInOut, 1.0f});
  }
  CameraRig rig;
};

TEST_F(CameraRigTest, HighestPriorityActiveCameraIsLiveAndTiesGoToTheLastActivated) {
  rig.SetActive("board", true);
  rig.Update(0);
  EXPECT_EQ(rig.liveCamera()->name(), "board");
  EXPECT_FALSE(rig.IsBlending());  // the first camera is cut to
  EXPECT_EQ(rig.output(), (CameraState{{0, 100}, 12}));

  rig.SetActive("pawn", true);
  rig.Update(0);
  EXPECT_EQ(rig.liveCamera()->name(), "pawn");
  rig.SetActive("build", true);
  rig.Update(0);
  EXPECT_EQ(rig.liveCamera()->name(), "build");
  rig.Find("pawn")->SetPriority(20);
  rig.Update(0);
  EXPECT_EQ(rig.liveCamera()->name(), "pawn");
  EXPECT_FALSE(rig.SetActive("missing", true));
}

TEST_F(CameraRigTest, BlendsWithEaseInOutOverTheBlendTime) {
  rig.SetActiveOnly({"pawn"});
  // Makes "pawn" live first. Without this update "build" would be the first camera and would be
  // cut to, with no blend.
  rig.Update(0);
  rig.SetActiveOnly({"build"});
  rig.Update(0.016f);  // the switch frame shows where the blend starts
  EXPECT_TRUE(rig.IsBlending());
  EXPECT_EQ(rig.output(), (CameraState{{0, 0}, 4}));
  struct Step {
    float dt;
    float expectedFraction;  // smoothstep of the elapsed share
  };
  // Smoothstep is 3t² - 2t³: at t = 0.25 it gives 0.1875 - 0.03125 = 0.15625. The four steps add
  // up to the blend time of one second.
  const Step steps[] = {{0.25f, 0.15625f}, {0.25f, 0.5f}, {0.25f, 0.84375f}, {0.25f, 1.0f}};
  for (const Step& s : steps) {
    rig.Update(s.dt);
    EXPECT_NEAR(rig.output().position.x, 100 * s.expectedFraction, 1e-3);
    EXPECT_NEAR(rig.output().orthographicSize, 4 + 4 * s.expectedFraction, 1e-3);
  }
  EXPECT_FALSE(rig.IsBlending());
}

TEST_F(CameraRigTest, ZeroBlendTimeOrCutSwitchesAtOnce) {
  rig.SetActiveOnly({"pawn"});
  rig.Update(0);
  rig.SetDefaultBlend({BlendStyle::EaseInOut, 0});
  rig.SetActiveOnly({"board"});
  rig.Update(0.016f);
  EXPECT_FALSE(rig.IsBlending());
  EXPECT_EQ(rig.output(), (CameraState{{0, 100}, 12}));
  // A cut ignores its blend time, here 2 seconds.
  rig.SetDefaultBlend({BlendStyle::Cut, 2});
  rig.SetActiveOnly({"build"});
  rig.Update(0.016f);
  EXPECT_EQ(rig.output(), (CameraState{{100, 0}, 8}));
}

TEST_F(CameraRigTest, SwitchMidBlendStartsFromTheCurrentOutput) {
  rig.SetDefaultBlend({BlendStyle::Linear, 1.0f});
  rig.SetActiveOnly({"pawn"});
  rig.Update(0);
  rig.SetActiveOnly({"build"});
  rig.Update(0);
  rig.Update(0.5f);
  EXPECT_NEAR(rig.output().position.x, 50, 1e-3);
  rig.SetActiveOnly({"board"});
  rig.Update(0);
  EXPECT_NEAR(rig.output().position.x, 50, 1e-3);  // no jump
  // Halfway from the captured (50, 0) to the board at (0, 100) is (25, 50).
  rig.Update(0.5f);
  EXPECT_NEAR(rig.output().position.x, 25, 1e-3);
  EXPECT_NEAR(rig.output().position.y, 50, 1e-3);
}

TEST_F(CameraRigTest, FollowsAMovingTargetAndKeepsTheLastViewWithNoCamera) {
  rig.SetActiveOnly({"pawn"});
  rig.Update(0);
  VirtualCamera* pawn = rig.Find("pawn");
  pawn->SetFollow({3, 4});
  pawn->SetOffset({-0.85f, 0.85f});
  rig.Update(0.016f);
  // The offset is added to the followed point: 3 - 0.85 and 4 + 0.85.
  EXPECT_NEAR(rig.output().position.x, 2.15f, 1e-5);
  EXPECT_NEAR(rig.output().position.y, 4.85f, 1e-5);
  rig.SetActiveOnly({});
  rig.Update(0.016f);
  EXPECT_EQ(rig.liveCamera(), nullptr);
  EXPECT_NEAR(rig.output().position.x, 2.15f, 1e-5);
  Camera2D camera;
  rig.ApplyTo(camera);
  EXPECT_NEAR(camera.position().x, 2.15f, 1e-5);
  EXPECT_FLOAT_EQ(camera.orthographicSize(), 4);
}

TEST(BlendCurveTest, EndsAndMiddle) {
  for (BlendStyle style : {BlendStyle::Linear, BlendStyle::EaseInOut}) {
    EXPECT_FLOAT_EQ(BlendCurve(style, 0), 0);
    EXPECT_FLOAT_EQ(BlendCurve(style, 1), 1);
    EXPECT_FLOAT_EQ(BlendCurve(style, 0.5f), 0.5f);
    // Progress past the end is clamped, so a long frame cannot overshoot the target.
    EXPECT_FLOAT_EQ(BlendCurve(style, 2), 1);
  }
  EXPECT_LT(BlendCurve(BlendStyle::EaseInOut, 0.1f), 0.1f);  // eases in
}

}  // namespace
}  // namespace engine

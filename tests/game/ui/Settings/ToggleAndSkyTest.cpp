// The two-state switch and the turning sky behind the board.

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Pictures/SpriteKey.h"
#include "game/ui/ServicePanels/SkyboxMovment.h"
#include "game/ui/Settings/ToggleScript.h"
#include "tests/support/GameWorld.h"

namespace gametest {
namespace {

class ToggleAndSkyTest : public GameWorld {};

// Writing the state tells the listeners, then shows the state as the
// listeners left it; a click flips it.
TEST_F(ToggleAndSkyTest, TheSwitchShowsTheStateTheListenersLeft) {
  engine::GameObject* root = engine().CreateGameObject("Toggle");
  auto* toggle = root->AddComponent<game::ToggleScript>();
  toggle->backGroundImage = root->AddComponent<engine::ui::Image>();
  auto child = [&](const char* name) {
    return engine().CreateGameObject(name, &root->transform());
  };
  toggle->activeIcon = child("activeIcon");
  toggle->activeObject = child("activeObject");
  toggle->deActiveIcon = child("deActiveIcon");
  toggle->deactiveObject = child("deactiveObject");
  toggle->activeBG = "toggle/on";
  toggle->deactiveBG = "toggle/off";
  std::vector<bool> heard;
  bool veto = false;
  // The value is recorded before the veto, so the nested SetState(false) adds its own entry after
  // the one that caused it. The veto acts on true alone; answering false as well would make the
  // listener call itself without end.
  toggle->onValueChanged.push_back([&](bool value) {
    heard.push_back(value);
    if (veto && value) toggle->SetState(false);
  });
  auto shows = [&](bool on) {
    EXPECT_EQ(toggle->activeIcon->activeSelf(), on);
    EXPECT_EQ(toggle->activeObject->activeSelf(), on);
    EXPECT_EQ(toggle->deActiveIcon->activeSelf(), !on);
    EXPECT_EQ(toggle->deactiveObject->activeSelf(), !on);
    EXPECT_EQ(game::SpriteKeyOf(toggle->backGroundImage), on ? "toggle/on" : "toggle/off");
  };
  toggle->OnClick();
  EXPECT_TRUE(toggle->State());
  shows(true);
  toggle->OnClick();
  EXPECT_FALSE(toggle->State());
  shows(false);
  veto = true;
  toggle->SetState(true);
  EXPECT_FALSE(toggle->State()) << "a listener wrote it back";
  shows(false);
  // Two clicks give true, then false. The vetoed SetState(true) gives the last two entries: true
  // from the outer call and false from the listener's write, which is announced like a direct one.
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
}

TEST(SkyOffset, ARotationShiftsTheStripByItsShareOfATurnAndWraps) {
  // A full turn is one strip width, here 1080, and the offset stays in (-1080, 0]. So 90 degrees
  // gives -1080 * 90 / 360 = -270, 450 wraps to 90 and gives the same, and -90 wraps to 270 and
  // gives -810.
  const std::pair<float, float> cases[] = {{0, 0},   {90, -270},  {180, -540}, {359, -1077},
                                           {360, 0}, {450, -270}, {-90, -810}};
  for (const auto& [rotation, offset] : cases)
    EXPECT_NEAR(game::SkyboxMovment::OffsetFor(rotation, 1080), offset, 0.01f) << rotation;
}

// In the running game the sky turns with the clock: seconds since the start
// times its speed.
TEST_F(ToggleAndSkyTest, TheSkyBehindTheBoardTurnsWithTheClock) {
  StartGame();
  auto* sky = engine().FindObjectOfType<game::SkyboxMovment>();
  ASSERT_NE(sky, nullptr);
  ASSERT_NE(sky->sky, nullptr);
  RunFor(3);
  const float before = sky->sky->anchoredPosition->x;
  RunFor(20);
  const double now = engine().clock().time();
  // The rotation follows the clock's total time, not just the 20 seconds run here, so the 3
  // seconds before and any start-up time count too.
  EXPECT_NEAR(sky->rotation, float(now * sky->skySpeed), 0.05f);
  EXPECT_NEAR(sky->sky->anchoredPosition->x, game::SkyboxMovment::OffsetFor(sky->rotation, 1080),
              0.01f);
  EXPECT_NE(sky->sky->anchoredPosition->x, before) << "the sky moved";
}

}  // namespace
}  // namespace gametest

/*
 * Checks how a direction becomes a yaw and how a yaw decides whether a picture is mirrored. The
 * yaw is the heading in the x-z plane, measured from +z towards +x, plus 180 degrees: +x is 90,
 * giving 270.
 */
#include <gtest/gtest.h>

#include "engine/core/Facing.h"

using engine::FacesScreenLeft;
using engine::FacingYaw;
using engine::Vector3;

TEST(FacingTest, AFigureFacesAwayFromWhereItLooksAndIgnoresHeight) {
  struct Case {
    Vector3 direction;
    float yaw;
    bool left;
  };
  // Heading right (+x) the picture is drawn as it is, heading left mirrored.
  const Case cases[] = {
      {{0, 0, 1}, 180, false}, {{1, 0, 0}, 270, false}, {{-1, 5, 0}, 90, true},
      {{0, -3, -2}, 0, false}, {{1, 0, 1}, 225, false},
  };
  for (const Case& c : cases) {
    auto yaw = FacingYaw(c.direction);
    ASSERT_TRUE(yaw.has_value());
    EXPECT_NEAR(*yaw, c.yaw, 1e-3f);
    // Yaw 180 has no left or right, so the missing answer counts as not mirrored.
    EXPECT_EQ(FacesScreenLeft(*yaw).value_or(false), c.left) << c.yaw;
  }
  // Height is ignored: only the tiny x and z parts count, despite the 4 in y.
  EXPECT_FALSE(FacingYaw({0.005f, 4, 0.005f}).has_value()) << "too short to tell";
  EXPECT_FALSE(FacesScreenLeft(180).has_value()) << "straight into the screen";
  EXPECT_TRUE(*FacesScreenLeft(45)) << "the reaction's turn";
}

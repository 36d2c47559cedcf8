/*
 * Checks the geometry made for sprites as plain numbers, without a renderer. Slices and straight
 * fills come as quads that pair a target rectangle with a source rectangle in the texture; radial
 * fills and turned sprites come as triangles. Exact rectangles are compared for quads, while
 * radial fills are judged by total area and centroid, so those checks do not depend on how the
 * shape is split into triangles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Shapes.h"
#include "engine/render/SpriteGeometry.h"

namespace engine {
namespace {

// Half the absolute cross product of two edges. Taking the absolute value makes the result the
// same for either winding of the points.
float TriangleArea(const MeshPoint& a, const MeshPoint& b, const MeshPoint& c) {
  return std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                  (c.position.x - a.position.x) * (b.position.y - a.position.y)) *
         0.5f;
}

// Takes the points three at a time as separate triangles, with no shared corners. No points give
// 0, and overlapping triangles count twice, so an overlap shows up as too much area.
float MeshArea(const std::vector<MeshPoint>& points) {
  float area = 0;
  for (size_t i = 0; i + 2 < points.size(); i += 3) {
    area += TriangleArea(points[i], points[i + 1], points[i + 2]);
  }
  return area;
}

// Averages the triangles' centres weighted by area, so the split into triangles does not move the
// result. It divides by the total area, so the points must form at least one triangle that is not
// flat.
Vector2 MeshCentroid(const std::vector<MeshPoint>& points) {
  Vector2 sum;
  float area = 0;
  for (size_t i = 0; i + 2 < points.size(); i += 3) {
    float a = TriangleArea(points[i], points[i + 1], points[i + 2]);
    Vector2 c = (points[i].position + points[i + 1].position + points[i + 2].position) * (1.0f / 3);
    sum = sum + c * a;
    area += a;
  }
  return sum * (1.0f / area);
}

TEST(SpriteGeometryTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
  // The nine quads run row by row from the top left, so 0 is the first corner, 4 the centre and 8
  // the last corner. The centre gets 400 - 40 by 100 - 40 units on screen and 64 - 40 = 24 texels
  // each way.
  auto quads = SliceQuads({100, 200, 400, 100}, {0, 0, 64, 64}, SpriteBorder::All(20));
  ASSERT_EQ(quads.size(), 9u);
  // Top-left corner: same size on screen as in the texture.
  EXPECT_EQ(quads[0].target, (Rect{100, 200, 20, 20}));
  EXPECT_EQ(quads[0].source, (Rect{0, 0, 20, 20}));
  // Centre: the texture's middle stretched over what the corners leave.
  EXPECT_EQ(quads[4].target, (Rect{120, 220, 360, 60}));
  EXPECT_EQ(quads[4].source, (Rect{20, 20, 24, 24}));
  // Bottom-right corner.
  EXPECT_EQ(quads[8].target, (Rect{480, 280, 20, 20}));
  EXPECT_EQ(quads[8].source, (Rect{44, 44, 20, 20}));
}

TEST(SpriteGeometryTest, NineSliceBordersShrinkWhenTheTargetIsSmall) {
  // The side borders want 20 + 20 = 40 units but the target is 20 wide, so both shrink to 10 and
  // nothing is left for the middle column.
  auto quads = SliceQuads({0, 0, 20, 100}, {0, 0, 64, 64}, {20, 10, 20, 10});
  float covered = 0;
  for (const auto& q : quads) {
    covered += q.target.w * q.target.h;
    // Unshrunk borders would give the middle column 20 - 40 = -20.
    EXPECT_GE(q.target.w, 0);
  }
  EXPECT_FLOAT_EQ(covered, 20 * 100);  // no overlap, no gap
  EXPECT_FLOAT_EQ(quads.front().target.w, 10);
}

struct RadialCase {
  float amount;
  FillOrigin origin;
  bool clockwise;
  // A zero means that axis is not checked, as when the filled part is balanced about the centre.
  Vector2 centroidSide;  // sign of the filled part's centroid from the centre
};

TEST(SpriteGeometryTest, RadialFillCoversItsShareFromTheOrigin) {
  const Rect target{0, 0, 200, 100};
  const Rect source{0, 0, 64, 64};
  const RadialCase cases[] = {
      {0.25f, FillOrigin::Top, true, {1, -1}},     // top to right: top-right quarter
      {0.25f, FillOrigin::Top, false, {-1, -1}},   // top to left
      {0.25f, FillOrigin::Bottom, true, {-1, 1}},  // bottom to left
      {0.25f, FillOrigin::Right, true, {1, 1}},    // right to bottom
      {0.25f, FillOrigin::Left, false, {-1, 1}},   // left to bottom
      {0.5f, FillOrigin::Top, true, {1, 0}},       // right half
      {0.5f, FillOrigin::Left, true, {0, -1}},     // top half
      {0.75f, FillOrigin::Bottom, false, {0, 0}},  // all but the bottom-left quarter
  };
  for (const RadialCase& c : cases) {
    auto triangles = RadialFillTriangles(target, source, c.amount, c.origin, c.clockwise);
    // The share is one of area: a quarter of 200 by 100 is 5000.
    EXPECT_NEAR(MeshArea(triangles), c.amount * 200 * 100, 1.0f) << c.amount;
    Vector2 centroid = MeshCentroid(triangles) - target.Center();
    if (c.centroidSide.x != 0) {
      // Multiplying by the expected sign makes the right side positive. The top-right quarter has
      // its centroid at (150, 25), which is (50, -25) from the centre; with the signs {1, -1} that
      // gives 50 and 25.
      EXPECT_GT(centroid.x * c.centroidSide.x, 1) << c.amount;
    }
    if (c.centroidSide.y != 0) {
      EXPECT_GT(centroid.y * c.centroidSide.y, 1) << c.amount;
    }
  }
  EXPECT_TRUE(RadialFillTriangles(target, source, 0, FillOrigin::Top, true).empty());
  // Texture coordinates follow the positions.
  for (const MeshPoint& p : RadialFillTriangles(target, source, 0.6f, FillOrigin::Top, true)) {
    // A fill of 0.6 ends inside a quarter, so points made by the cut are checked as well as the
    // rectangle's corners. The texel must sit at the same fraction of the source as the point does
    // of the target.
    EXPECT_NEAR(p.texel.x, p.position.x / 200 * 64, 1e-3);
    EXPECT_NEAR(p.texel.y, p.position.y / 100 * 64, 1e-3);
  }
}

TEST(SpriteGeometryTest, LinearFillsCutFromTheirOrigin) {
  Sprite sprite = Sprite::FromTexture(Texture::Create(MakeFilledRectImage(10, 20, Color::White())));
  SpriteStyle style;
  style.mode = SpriteMode::Filled;
  style.fillAmount = 0.25f;

  style.fillMethod = FillMethod::Horizontal;
  style.fillOrigin = FillOrigin::Right;
  SpriteMesh mesh = BuildSpriteMesh({0, 0, 400, 40}, sprite, style);
  ASSERT_EQ(mesh.quads.size(), 1u);
  // A quarter of 400 is 100, kept at the right end. The source loses the same share, 2.5 of 10
  // texels remaining, so the picture is cut and not squeezed.
  EXPECT_EQ(mesh.quads[0].target, (Rect{300, 0, 100, 40}));
  EXPECT_EQ(mesh.quads[0].source, (Rect{7.5f, 0, 2.5f, 20}));

  style.fillMethod = FillMethod::Vertical;
  style.fillOrigin = FillOrigin::Bottom;
  mesh = BuildSpriteMesh({0, 0, 400, 40}, sprite, style);
  // A quarter of 40 is 10, kept at the bottom; the source keeps its last 5 of 20 rows.
  EXPECT_EQ(mesh.quads[0].target, (Rect{0, 30, 400, 10}));
  EXPECT_EQ(mesh.quads[0].source, (Rect{0, 15, 10, 5}));

  style.fillAmount = 0;
  // Nothing filled gives an empty mesh, not a quad of zero size.
  EXPECT_TRUE(BuildSpriteMesh({0, 0, 400, 40}, sprite, style).Empty());
}

TEST(SpriteGeometryTest, RotationTurnsAboutThePivot) {
  Sprite sprite = Sprite::FromTexture(Texture::Create(MakeFilledRectImage(4, 4, Color::White())));
  SpriteStyle style;
  style.rotationDegrees = 90;
  SpriteMesh mesh = BuildSpriteMesh({0, 0, 100, 50}, sprite, style);
  ASSERT_TRUE(mesh.UsesTriangles());
  // Clockwise on screen about the centre (50, 25): the top-left corner goes
  // to the top-right of the turned box.
  EXPECT_NEAR(mesh.points[0].position.x, 75, 1e-3);
  EXPECT_NEAR(mesh.points[0].position.y, -25, 1e-3);
  // Turning moves positions alone; the corner keeps its texel, so the picture turns with the
  // shape.
  EXPECT_EQ(mesh.points[0].texel, (Vector2{0, 0}));
}

}  // namespace
}  // namespace engine

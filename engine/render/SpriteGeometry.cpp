/*
 * Turns one sprite draw into a mesh of either textured quads or a triangle list. BuildSpriteMesh
 * resolves the source rectangle, builds unrotated pieces according to the mode, and rotates them
 * last, so the slicing and fill code deals only with upright rectangles. Fills cut target and
 * source by the same fractions, which keeps each texel in place as the amount grows. No state is
 * kept between calls.
 */
#include "engine/render/SpriteGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

Rect ToRect(const PixelRect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
          static_cast<float>(r.h)};
}

// Splits one axis into [start, border1, far - border2, far] positions; the
// borders shrink in proportion when they do not fit.
void SplitAxis(float start, float length, float b1, float b2, float out[4]) {
  // Negative borders count as zero. With length 30 and borders 20 and 40, k is 0.5, so they become
  // 10 and 20 and the positions from start 0 are 0, 10, 10, 30: the middle piece has no width.
  b1 = std::max(0.0f, b1);
  b2 = std::max(0.0f, b2);
  if (b1 + b2 > length && b1 + b2 > 0) {
    float k = length / (b1 + b2);
    b1 *= k;
    b2 *= k;
  }
  out[0] = start;
  out[1] = start + b1;
  out[2] = start + length - b2;
  out[3] = start + length;
}

// With y pointing down, a positive angle turns clockwise on screen: (1, 0) by a quarter turn
// becomes (0, 1), from right to down.
Vector2 Rotate(Vector2 v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Cross(Vector2 a, Vector2 b) {
  return a.x * b.y - a.y * b.x;
}
float Dot(Vector2 a, Vector2 b) {
  return a.x * b.x + a.y * b.y;
}

// Angle from a to b turning in the sweep direction, in [0, 2pi).
float SweepAngle(Vector2 a, Vector2 b, bool clockwise) {
  // With y pointing down, a positive atan2 angle turns clockwise on screen.
  float angle = std::atan2(Cross(a, b), Dot(a, b));
  if (!clockwise) angle = -angle;
  // atan2 returns negative angles for directions behind the start; a full turn is added so that
  // they sort last. From Bottom clockwise, corner (-1, 1) is at pi/4 and corner (1, 1) moves from
  // -pi/4 to 7pi/4.
  if (angle < 0) angle += kTwoPi;
  return angle;
}

// Where the ray from the centre of the [-1,1] square in direction d leaves it.
Vector2 SquareEdge(Vector2 d) {
  // Scaling the larger component to 1 puts the point on the edge: (0.6, 0.8) gives (0.75, 1). The
  // direction must not be zero.
  float m = std::max(std::abs(d.x), std::abs(d.y));
  return {d.x / m, d.y / m};
}

Vector2 StartDirection(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Bottom:
      return {0, 1};
    case FillOrigin::Right:
      return {1, 0};
    case FillOrigin::Top:
      return {0, -1};
    case FillOrigin::Left:
      return {-1, 0};
  }
  return {0, 1};
}

// Each quad gives six points, two triangles sharing the top-left to bottom-right diagonal, so
// rotation can move every corner freely.
std::vector<MeshPoint> QuadsToTriangles(const std::vector<SpriteQuad>& quads) {
  std::vector<MeshPoint> points;
  points.reserve(quads.size() * 6);
  for (const SpriteQuad& q : quads) {
    MeshPoint tl{{q.target.x, q.target.y}, {q.source.x, q.source.y}};
    MeshPoint tr{{q.target.Right(), q.target.y}, {q.source.Right(), q.source.y}};
    MeshPoint br{{q.target.Right(), q.target.Bottom()}, {q.source.Right(), q.source.Bottom()}};
    MeshPoint bl{{q.target.x, q.target.Bottom()}, {q.source.x, q.source.Bottom()}};
    points.insert(points.end(), {tl, tr, br, tl, br, bl});
  }
  return points;
}

}  // namespace

std::vector<SpriteQuad> SliceQuads(const Rect& target, const Rect& source,
                                   const SpriteBorder& border) {
  float tx[4], ty[4], sx[4], sy[4];
  SplitAxis(target.x, target.w, border.left, border.right, tx);
  SplitAxis(target.y, target.h, border.top, border.bottom, ty);
  SplitAxis(source.x, source.w, border.left, border.right, sx);
  SplitAxis(source.y, source.h, border.top, border.bottom, sy);
  std::vector<SpriteQuad> quads;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      Rect t{tx[col], ty[row], tx[col + 1] - tx[col], ty[row + 1] - ty[row]};
      Rect s{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      // A zero border, or a middle squeezed out by shrunken borders, leaves an empty piece on one
      // side or the other; it is dropped.
      if (t.Empty() || s.Empty()) continue;
      quads.push_back({t, s});
    }
  }
  return quads;
}

std::vector<MeshPoint> RadialFillTriangles(const Rect& target, const Rect& source, float amount,
                                           FillOrigin origin, bool clockwise) {
  std::vector<MeshPoint> triangles;
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0 || target.Empty()) return triangles;
  const float sweep = amount * kTwoPi;
  const Vector2 start = StartDirection(origin);
  const float turn = clockwise ? 1.0f : -1.0f;

  // Boundary of the filled wedge in the [-1,1] square, in sweep order.
  std::vector<Vector2> boundary;
  boundary.push_back(SquareEdge(start));
  struct Corner {
    float angle;
    Vector2 p;
  };
  std::vector<Corner> corners;
  for (Vector2 c : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}}) {
    corners.push_back({SweepAngle(start, c, clockwise), c});
  }
  // The order in which the sweep meets the corners depends on its start and direction, so it is
  // found by sorting.
  std::sort(corners.begin(), corners.end(),
            [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
  for (const Corner& c : corners) {
    // A corner exactly at the end of the sweep is left out, because the end point pushed below
    // supplies it. A quarter from Bottom clockwise gives (0, 1), (-1, 1), (-1, 0): two triangles.
    if (c.angle < sweep) boundary.push_back(c.p);
  }
  boundary.push_back(SquareEdge(Rotate(start, turn * sweep)));

  // The same fractions place a point in both rectangles, so the fill uncovers the picture without
  // distorting it. Angles are measured in the square, so on an oblong target they stretch with it.
  auto map = [&](Vector2 n) {
    float fx = (n.x + 1) * 0.5f, fy = (n.y + 1) * 0.5f;
    return MeshPoint{{target.x + fx * target.w, target.y + fy * target.h},
                     {source.x + fx * source.w, source.y + fy * source.h}};
  };
  const MeshPoint centre = map({0, 0});
  for (size_t i = 0; i + 1 < boundary.size(); ++i) {
    triangles.push_back(centre);
    triangles.push_back(map(boundary[i]));
    triangles.push_back(map(boundary[i + 1]));
  }
  return triangles;
}

SpriteMesh BuildSpriteMesh(const Rect& target, const Sprite& sprite, const SpriteStyle& style) {
  SpriteMesh mesh;
  if (!sprite.texture || target.Empty()) return mesh;
  const Rect source = ToRect(sprite.SourceRect());
  if (source.Empty()) return mesh;

  switch (style.mode) {
    case SpriteMode::Simple:
      mesh.quads.push_back({target, source});
      break;
    case SpriteMode::Sliced:
      mesh.quads = SliceQuads(target, source, sprite.border);
      break;
    case SpriteMode::Filled: {
      const float amount = std::clamp(style.fillAmount, 0.0f, 1.0f);
      if (amount <= 0) return mesh;
      // A full radial fill skips the fan: neither branch below trims it, and it becomes one whole
      // quad.
      if (style.fillMethod == FillMethod::Radial360 && amount < 1) {
        mesh.points =
            RadialFillTriangles(target, source, amount, style.fillOrigin, style.fillClockwise);
        break;
      }
      Rect t = target, s = source;
      if (style.fillMethod == FillMethod::Horizontal) {
        t.w *= amount;
        s.w *= amount;
        // Filling from the right moves both rectangles to their far edges. At amount 0.25, a 200
        // wide target keeps its last 50 pixels and a 100 wide source its last 25.
        if (style.fillOrigin == FillOrigin::Right) {
          t.x = target.Right() - t.w;
          s.x = source.Right() - s.w;
        }
      } else if (style.fillMethod == FillMethod::Vertical) {
        t.h *= amount;
        s.h *= amount;
        if (style.fillOrigin != FillOrigin::Top) {  // Bottom is the default origin
          t.y = target.Bottom() - t.h;
          s.y = source.Bottom() - s.h;
        }
      }
      mesh.quads.push_back({t, s});
      break;
    }
  }

  if (style.rotationDegrees != 0) {
    if (!mesh.UsesTriangles()) {
      mesh.points = QuadsToTriangles(mesh.quads);
      mesh.quads.clear();
    }
    // The pivot comes from the whole target, not the filled part, so a partly filled sprite turns
    // about the same point as a full one.
    const Vector2 pivot{target.x + style.pivot.x * target.w, target.y + style.pivot.y * target.h};
    const float radians = style.rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    for (MeshPoint& p : mesh.points) p.position = pivot + Rotate(p.position - pivot, radians);
  }
  return mesh;
}

}  // namespace engine

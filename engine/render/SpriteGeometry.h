#pragma once
// Turns a sprite draw (target rectangle, sprite, style) into textured pieces
// in canvas coordinates: axis-aligned quads where possible, triangles where
// needed (radial fills, rotations). Pure functions, so the slicing and fill
// rules are testable without a renderer.

#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

struct SpriteQuad {
  Rect target;  // canvas coordinates
  Rect source;  // texture pixels
};

struct MeshPoint {
  Vector2 position;  // canvas coordinates
  Vector2 texel;     // texture pixels
};

struct SpriteMesh {
  std::vector<SpriteQuad> quads;  // used when `triangles` is empty
  std::vector<MeshPoint> points;  // triangle corners, three per triangle
  bool UsesTriangles() const { return !points.empty(); }
  bool Empty() const { return quads.empty() && points.empty(); }
};

// The 9 (or fewer) quads of a sliced sprite. Borders larger than the target
// shrink in proportion so opposite borders never overlap.
std::vector<SpriteQuad> SliceQuads(const Rect& target, const Rect& source,
                                   const SpriteBorder& border);

// The polygon (as triangles) of a radial 360 fill of `target` mapped onto
// `source`.
std::vector<MeshPoint> RadialFillTriangles(const Rect& target, const Rect& source, float amount,
                                           FillOrigin origin, bool clockwise);

// The whole draw, before rotation. Rotation turns quads into triangles.
SpriteMesh BuildSpriteMesh(const Rect& target, const Sprite& sprite, const SpriteStyle& style);

}  // namespace engine

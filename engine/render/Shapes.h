#pragma once
// Generated pictures for a game without art: solid rectangles, rounded
// rectangles and circles, anti-aliased, as RGBA images ready for a texture.

#include "engine/image/Image.h"

namespace engine {

RgbaImage MakeFilledRectImage(int width, int height, Color color);
// Corners of `radius` pixels (clamped to half the shorter side). A rounded
// rectangle makes a good 9-slice sprite with borders equal to the radius.
RgbaImage MakeRoundedRectImage(int width, int height, float radius, Color color);
RgbaImage MakeCircleImage(int diameter, Color color);

}  // namespace engine

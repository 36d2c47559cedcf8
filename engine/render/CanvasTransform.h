#pragma once
// The letterbox transform between the portrait reference canvas and an output
// (window or offscreen surface) of any size: the canvas is scaled uniformly to
// fit and centred; the rest of the output is bars. The same transform maps
// pointer positions back to canvas coordinates.

#include "engine/render/Types.h"

namespace engine {

class CanvasTransform {
 public:
  CanvasTransform(int canvasWidth = kCanvasWidth, int canvasHeight = kCanvasHeight);

  // Output size in pixels; non-positive sizes are treated as 1x1.
  void SetOutputSize(int width, int height);

  int canvasWidth() const { return canvasWidth_; }
  int canvasHeight() const { return canvasHeight_; }
  int outputWidth() const { return outputWidth_; }
  int outputHeight() const { return outputHeight_; }
  // Output pixels per canvas pixel.
  float scale() const { return scale_; }
  // Where the canvas lands in output pixels.
  Rect viewport() const { return viewport_; }
  bool IsIdentity() const;

  Vector2 CanvasToOutput(Vector2 p) const;
  Vector2 OutputToCanvas(Vector2 p) const;
  Rect CanvasToOutput(const Rect& r) const;
  Rect OutputToCanvas(const Rect& r) const;
  // True when an output point falls on the canvas rather than on a bar.
  bool OnCanvas(Vector2 outputPoint) const;

 private:
  int canvasWidth_, canvasHeight_;
  int outputWidth_ = 0, outputHeight_ = 0;
  float scale_ = 1;
  Rect viewport_;
};

}  // namespace engine

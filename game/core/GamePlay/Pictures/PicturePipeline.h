#pragma once
// The 500 x 500 round profile picture made of any photo: scaled so that the
// short side is 500, the centre square cut out and everything outside the
// inscribed circle made transparent. Used for gallery photos and for other
// players' downloaded pictures.
//
// The operations work in picture coordinates whose origin is the bottom-left
// corner (rows counted upwards), as the crop offsets are defined; RgbaImage
// rows run top to bottom, so rows are mirrored on access.

#include "engine/image/Image.h"

namespace game {

class PicturePipeline {
 public:
  struct Size {
    float x = 0;
    float y = 0;
  };
  struct ColorF {
    float r = 0, g = 0, b = 0, a = 0;
  };

  // The round crop of `picture`: short side to crop.y (landscape, square) or
  // crop.x (portrait), centre crop, disc. An empty picture gives an empty one.
  static engine::RgbaImage ResizePhoto(const engine::RgbaImage& picture, Size crop);
  // Bilinear scale to width x height. A source of one pixel in a direction
  // repeats its last column or row instead of reading past it.
  static engine::RgbaImage ScaleTexture(const engine::RgbaImage& texture, int width, int height);
  // The centre crop; the picture unchanged when the crop is negative or larger.
  static engine::RgbaImage CropTexture(const engine::RgbaImage& texture, Size crop);
  // Pixels outside the inscribed circle become transparent (all channels 0).
  static engine::RgbaImage RoundCrop(const engine::RgbaImage& source);
  static ColorF ColorLerpUnclamped(ColorF color1, ColorF color2, float value);
  // Scales a picture down so that its longer side is at most `maxSide`.
  static engine::RgbaImage LimitSize(const engine::RgbaImage& picture, int maxSide);
};

}  // namespace game

#pragma once
// The one RGBA8 image type of the engine and the platform layer (textures,
// screenshots, downloaded and picked pictures, content bundles), with PNG and
// JPEG decoding and PNG encoding through SDL_image. Pixels have straight
// alpha, rows top to bottom, no padding.
//
//   auto image = engine::DecodeImage(bytes, &error);   // nothing: see error
//   auto png = engine::EncodePng(*image);              // nothing when empty
//   engine::SavePng(*image, "shot.png");               // logs a failure
//
// Decoding reads the picture's size from its header first and refuses a side
// above kMaxImageSide before anything is allocated, so a small hostile file
// cannot demand gigabytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/Color.h"

namespace engine {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes: R, G, B, A

  RgbaImage() = default;
  RgbaImage(int w, int h, Color fill = Color::Transparent());
  // Takes the pixels as they are; EncodePng and the renderer check the size.
  static RgbaImage FromPixels(int width, int height, std::vector<uint8_t> pixels);

  bool Empty() const { return width <= 0 || height <= 0; }
  // True when there are exactly width * height * 4 bytes.
  bool Consistent() const;
  Color At(int x, int y) const;
  void Set(int x, int y, Color c);
  uint8_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width * 4; }
  const uint8_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width * 4; }
  bool operator==(const RgbaImage&) const = default;
};

inline constexpr int kMaxImageSide = 8192;

// PNG or JPEG bytes to pixels. Nothing (and `error` set) when the bytes are not
// such a picture, are broken or are too large.
std::optional<RgbaImage> DecodeImage(std::string_view bytes, std::string* error = nullptr);
// Reads and decodes a PNG or JPEG file; nothing (logged) when it is missing or
// not such a picture.
std::optional<RgbaImage> LoadImageFile(const std::string& path);

// Pixels to PNG bytes; nothing for an empty or inconsistent image.
std::optional<std::string> EncodePng(const RgbaImage& image);
// Writes the image as a PNG file; false (logged) on failure.
bool SavePng(const RgbaImage& image, const std::string& path);

// Per-channel comparison for golden-image tests: the count of pixels whose
// largest channel difference exceeds `channelTolerance`. Images of different
// sizes count every pixel as different.
struct ImageDiff {
  int differingPixels = 0;
  int maxChannelDelta = 0;
};
ImageDiff CompareImages(const RgbaImage& a, const RgbaImage& b, int channelTolerance);

}  // namespace engine

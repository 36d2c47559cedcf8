#pragma once
// An RGBA8 image in memory (straight alpha, rows top to bottom, no padding),
// with PNG reading and writing through SDL_image.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Types.h"

namespace engine {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes: R, G, B, A

  RgbaImage() = default;
  RgbaImage(int w, int h, Color fill = Color::Transparent());

  bool Empty() const { return width <= 0 || height <= 0; }
  Color At(int x, int y) const;
  void Set(int x, int y, Color c);
  uint8_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width * 4; }
  const uint8_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width * 4; }
  bool operator==(const RgbaImage&) const = default;
};

// Reads a PNG (or any format SDL_image knows) and converts it to RGBA8.
// Returns nullopt and logs the reason when the file is missing or corrupt.
std::optional<RgbaImage> LoadImageFile(const std::string& path);
std::optional<RgbaImage> DecodeImage(const std::vector<uint8_t>& bytes);

// Writes the image as PNG; false (with a log line) on failure.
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

#pragma once
// Decoded pictures as 8-bit RGBA pixels (what the engine turns into a texture),
// and PNG encoding for pictures kept on disk.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom

  bool Empty() const { return width <= 0 || height <= 0; }
};

// Pictures larger than this on either side are refused before decoding, so a
// small hostile file cannot demand gigabytes.
inline constexpr int kMaxImageSide = 8192;

// PNG or JPEG bytes to pixels. Nothing (and `error` set) when the bytes are not
// such a picture or are too large.
std::optional<Image> DecodeImage(std::string_view bytes, std::string* error = nullptr);
// Pixels to PNG bytes; nothing for an empty or inconsistent image.
std::optional<std::string> EncodePng(const Image& image);

}  // namespace platform

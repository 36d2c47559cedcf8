/*
 * Moves pixels between SDL surfaces and tightly packed RGBA buffers, and compares two such
 * buffers. Loading from a path and decoding from memory differ only in how SDL_image gets its
 * input; both end in FromSurface, which converts, copies and frees the surface. Saving goes the
 * other way and lends the buffer to SDL without a copy.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

RgbaImage::RgbaImage(int w, int h, Color fill) : width(std::max(0, w)), height(std::max(0, h)) {
  pixels.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = fill.r;
    pixels[i + 1] = fill.g;
    pixels[i + 2] = fill.b;
    pixels[i + 3] = fill.a;
  }
}

Color RgbaImage::At(int x, int y) const {
  // Row does no bounds check, so the range is tested here; outside the image a read is transparent
  // and Set does nothing.
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Transparent();
  const uint8_t* p = Row(y) + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

void RgbaImage::Set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = Row(y) + x * 4;
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

namespace {

std::optional<RgbaImage> FromSurface(SDL_Surface* loaded, const std::string& what) {
  if (!loaded) {
    Log::Warning("image: cannot read ", what, ": ", IMG_GetError());
    return std::nullopt;
  }
  // RGBA32 names the byte order R, G, B, A on either endianness. FromSurface owns `loaded` and
  // frees it whether or not the conversion works.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Warning("image: cannot convert ", what, ": ", SDL_GetError());
    return std::nullopt;
  }
  RgbaImage image(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y) {
    // Copied row by row because a surface's pitch may be larger than its width * 4.
    std::memcpy(image.Row(y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace

std::optional<RgbaImage> LoadImageFile(const std::string& path) {
  return FromSurface(IMG_Load(path.c_str()), path);
}

std::optional<RgbaImage> DecodeImage(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) {
    Log::Warning("image: cannot decode an empty buffer");
    return std::nullopt;
  }
  // The stream reads `bytes` in place, which holds because decoding ends before this function
  // returns. The 1 passed to IMG_Load_RW makes it close the stream.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return std::nullopt;
  return FromSurface(IMG_Load_RW(rw, 1), "image in memory");
}

bool SavePng(const RgbaImage& image, const std::string& path) {
  if (image.Empty()) {
    Log::Warning("image: refusing to save an empty image to ", path);
    return false;
  }
  // The surface borrows the image's pixels, so freeing it leaves them alone; the cast is needed
  // only because SDL takes a non-const pointer.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Warning("image: cannot wrap pixels for ", path, ": ", SDL_GetError());
    return false;
  }
  int rc = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) {
    Log::Warning("image: cannot write ", path, ": ", IMG_GetError());
    return false;
  }
  return true;
}

ImageDiff CompareImages(const RgbaImage& a, const RgbaImage& b, int channelTolerance) {
  ImageDiff diff;
  if (a.width != b.width || a.height != b.height) {
    diff.differingPixels = std::max(a.width * a.height, b.width * b.height);
    diff.maxChannelDelta = 255;
    return diff;
  }
  for (size_t i = 0; i < a.pixels.size(); i += 4) {
    int worst = 0;
    for (int c = 0; c < 4; ++c)
      worst = std::max(worst, std::abs(a.pixels[i + c] - b.pixels[i + c]));
    // The largest delta is recorded even when it is within the tolerance: with tolerance 3 and
    // pixel deltas 2 and 5, one pixel differs and the maximum is 5.
    diff.maxChannelDelta = std::max(diff.maxChannelDelta, worst);
    if (worst > channelTolerance) ++diff.differingPixels;
  }
  return diff;
}

}  // namespace engine

/*
 * Turns PNG or JPEG bytes into RGBA pixels, and RGBA pixels back into PNG bytes, through SDL and
 * SDL_image. Decoding takes the size from the header first, so an empty or oversized picture is
 * turned down before SDL_image allocates for it; then the picture is decoded, converted to one
 * pixel format and copied out. Encoding lays a surface over the caller's pixels and saves it
 * through a custom stream that appends to a string. Surfaces sit in an owning pointer, so the
 * early returns free them.
 */
#include "platform/image/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace platform {
namespace {

// The caller makes sure four bytes exist from `at` on. Each byte passes through uint8_t, since a
// negative char would spread its sign over the higher bits.
uint32_t ReadBigEndian32(std::string_view bytes, std::size_t at) {
  return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
         (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
}

// The picture's size from its header, before anything is allocated for it.
std::optional<std::pair<uint32_t, uint32_t>> PeekSize(std::string_view bytes) {
  static constexpr char kPng[] = "\x89PNG\r\n\x1a\n";
  // The 24 bytes are the signature (8), the chunk length (4), "IHDR" (4), the width at 16 and the
  // height at 20.
  if (bytes.size() >= 24 && bytes.substr(0, 8) == std::string_view(kPng, 8) &&
      bytes.substr(12, 4) == "IHDR")
    return std::make_pair(ReadBigEndian32(bytes, 16), ReadBigEndian32(bytes, 20));
  if (bytes.size() >= 4 && uint8_t(bytes[0]) == 0xff && uint8_t(bytes[1]) == 0xd8) {
    // JPEG: walk the segments to the first start-of-frame marker.
    std::size_t at = 2;
    // The frame header is read up to at + 8, so at least that much must remain.
    while (at + 9 < bytes.size()) {
      if (uint8_t(bytes[at]) != 0xff) return std::nullopt;
      const uint8_t marker = uint8_t(bytes[at + 1]);
      // Extra 0xff bytes may pad the space before a marker.
      if (marker == 0xff) {
        ++at;
        continue;
      }
      const std::size_t length =
          (std::size_t(uint8_t(bytes[at + 2])) << 8) | uint8_t(bytes[at + 3]);
      // C4, C8 and CC lie within the range but do not start a frame.
      const bool startOfFrame =
          marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
      if (startOfFrame) {
        const uint32_t height = (uint32_t(uint8_t(bytes[at + 5])) << 8) | uint8_t(bytes[at + 6]);
        const uint32_t width = (uint32_t(uint8_t(bytes[at + 7])) << 8) | uint8_t(bytes[at + 8]);
        return std::make_pair(width, height);
      }
      // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
      // leads to the next one at 20.
      if (length < 2) return std::nullopt;
      at += 2 + length;
    }
  }
  return std::nullopt;
}

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

std::optional<Image> DecodeImage(std::string_view bytes, std::string* error) {
  auto fail = [&](std::string message) -> std::optional<Image> {
    if (error != nullptr) *error = std::move(message);
    return std::nullopt;
  };
  auto size = PeekSize(bytes);
  if (!size) return fail("not a PNG or JPEG picture");
  if (size->first == 0 || size->second == 0 || size->first > uint32_t(kMaxImageSide) ||
      size->second > uint32_t(kMaxImageSide))
    return fail("picture size " + std::to_string(size->first) + "x" + std::to_string(size->second) +
                " out of range");
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (source == nullptr) return fail(SDL_GetError());
  // The 1 hands the stream to SDL_image, which closes it on failure too.
  Surface decoded(IMG_Load_RW(source, 1));
  if (!decoded) return fail(std::string("cannot decode the picture: ") + IMG_GetError());
  Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return fail(std::string("cannot convert the picture: ") + SDL_GetError());
  Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(std::size_t(image.width) * std::size_t(image.height) * 4);
  if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  // Copied row by row because the surface's pitch may be wider than width * 4.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(image.rgba.data() + std::size_t(y) * image.width * 4,
                pixels + std::size_t(y) * rgba->pitch, std::size_t(image.width) * 4);
  if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
  return image;
}

std::optional<std::string> EncodePng(const Image& image) {
  if (image.Empty() ||
      image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
    return std::nullopt;
  // The surface borrows the pixels without copying, so `image` must outlive it.
  Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()),
                                                     image.width, image.height, 32, image.width * 4,
                                                     SDL_PIXELFORMAT_RGBA32));
  if (!surface) return std::nullopt;
  // A write-only stream that appends to a string.
  std::string out;
  SDL_RWops* sink = SDL_AllocRW();
  if (sink == nullptr) return std::nullopt;
  sink->type = SDL_RWOPS_UNKNOWN;
  sink->hidden.unknown.data1 = &out;
  sink->size = [](SDL_RWops* rw) -> Sint64 {
    return Sint64(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
  };
  sink->seek = [](SDL_RWops* rw, Sint64, int whence) -> Sint64 {
    // Only "where am I" queries are answered; the PNG writer never seeks back.
    if (whence == RW_SEEK_CUR || whence == RW_SEEK_END)
      return Sint64(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
    return -1;
  };
  sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  // SDL expects the number of items written, not of bytes.
  sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(rw->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  // Frees the stream alone; the string belongs to EncodePng.
  sink->close = [](SDL_RWops* rw) -> int {
    SDL_FreeRW(rw);
    return 0;
  };
  if (IMG_SavePNG_RW(surface.get(), sink, 1) != 0) return std::nullopt;
  return out;
}

}  // namespace platform

/*
 * Converts between PNG or JPEG bytes and RgbaImage, using SDL_image functions that Codecs fetches
 * on first use. Decoding goes from PeekSize and the side limit to the codec, then to a conversion
 * into RGBA32 and a row-by-row copy. Encoding runs the other way: WrapPixels lends the image's
 * buffer to an SDL surface, which is written to a string or a file. The error in Codecs() has to
 * be tested before one of its function pointers is called.
 */
#include "engine/image/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace engine {

namespace {

// SDL_image, with the many codec libraries it brings, is loaded when the
// first picture is decoded or written rather than when the program starts.
struct ImageLibrary {
  decltype(&IMG_Load_RW) loadRw = nullptr;
  decltype(&IMG_SavePNG_RW) savePngRw = nullptr;
  decltype(&IMG_SavePNG) savePng = nullptr;
  std::string error;

  // The local lib ends with this constructor while the pointers live on; that works because
  // SharedLibrary declares no destructor that would close the handle. A failed lookup leaves a
  // null pointer and a message in error.
  ImageLibrary() {
    SharedLibrary lib("libSDL2_image-2.0.so.0", "SDL_image");
    lib.Find(loadRw, "IMG_Load_RW");
    lib.Find(savePngRw, "IMG_SavePNG_RW");
    lib.Find(savePng, "IMG_SavePNG");
    error = lib.error();
  }
};

// Loaded once, by whichever thread needs it first.
const ImageLibrary& Codecs() {
  // A failed load is remembered too: the static is built once, so later calls get the same error
  // and no new attempt.
  static const ImageLibrary library;
  return library;
}

}  // namespace

RgbaImage::RgbaImage(int w, int h, Color fill) : width(std::max(0, w)), height(std::max(0, h)) {
  pixels.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = fill.r;
    pixels[i + 1] = fill.g;
    pixels[i + 2] = fill.b;
    pixels[i + 3] = fill.a;
  }
}

RgbaImage RgbaImage::FromPixels(int width, int height, std::vector<uint8_t> pixels) {
  RgbaImage image;
  image.width = width;
  image.height = height;
  image.pixels = std::move(pixels);
  return image;
}

bool RgbaImage::Consistent() const {
  // Signs are tested first because a negative side wraps in the casts: -1 by -1 would come out as
  // 4 bytes.
  return width >= 0 && height >= 0 &&
         pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

Color RgbaImage::At(int x, int y) const {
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

// Needs at + 3 inside bytes. The casts to uint8_t matter where char is signed: 0xff would
// otherwise widen to 0xffffffff and swamp the higher bytes.
uint32_t ReadBigEndian32(std::string_view bytes, std::size_t at) {
  return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
         (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
}

// The picture's size from its header, before anything is allocated for it.
std::optional<std::pair<uint32_t, uint32_t>> PeekSize(std::string_view bytes) {
  static constexpr char kPng[] = "\x89PNG\r\n\x1a\n";
  // A PNG starts with 8 signature bytes, a 4-byte chunk length and the type IHDR at 12; width sits
  // at 16 and height at 20, hence the 24 bytes required.
  if (bytes.size() >= 24 && bytes.substr(0, 8) == std::string_view(kPng, 8) &&
      bytes.substr(12, 4) == "IHDR")
    return std::make_pair(ReadBigEndian32(bytes, 16), ReadBigEndian32(bytes, 20));
  if (bytes.size() >= 4 && uint8_t(bytes[0]) == 0xff && uint8_t(bytes[1]) == 0xd8) {
    // JPEG: walk the segments to the first start-of-frame marker.
    std::size_t at = 2;
    while (at + 9 < bytes.size()) {
      if (uint8_t(bytes[at]) != 0xff) return std::nullopt;
      const uint8_t marker = uint8_t(bytes[at + 1]);
      // 0xff may be repeated as padding before a marker, so step one byte and look again.
      if (marker == 0xff) {
        ++at;
        continue;
      }
      const std::size_t length =
          (std::size_t(uint8_t(bytes[at + 2])) << 8) | uint8_t(bytes[at + 3]);
      const bool startOfFrame =
          marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
      if (startOfFrame) {
        // After the marker come two length bytes and one precision byte, so height is at 5 and
        // width at 7; the pair returns width first.
        const uint32_t height = (uint32_t(uint8_t(bytes[at + 5])) << 8) | uint8_t(bytes[at + 6]);
        const uint32_t width = (uint32_t(uint8_t(bytes[at + 7])) << 8) | uint8_t(bytes[at + 8]);
        return std::make_pair(width, height);
      }
      // The length counts its own two bytes but not the marker: a segment at 2 with length 16 puts
      // the next at 20. Below 2 it is malformed.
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

// Wraps the pixels (not copied) as an RGBA surface; null for a bad image.
Surface WrapPixels(const RgbaImage& image) {
  if (image.Empty() || !image.Consistent()) return nullptr;
  // The surface borrows the buffer, so image has to outlive it; const_cast is there because SDL
  // takes a non-const pointer.
  return Surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()),
                                                    image.width, image.height, 32, image.width * 4,
                                                    SDL_PIXELFORMAT_RGBA32));
}

}  // namespace

std::optional<RgbaImage> DecodeImage(std::string_view bytes, std::string* error) {
  auto fail = [&](std::string message) -> std::optional<RgbaImage> {
    if (error != nullptr) *error = std::move(message);
    return std::nullopt;
  };
  auto size = PeekSize(bytes);
  if (!size) return fail("not a PNG or JPEG picture");
  if (size->first == 0 || size->second == 0 || size->first > uint32_t(kMaxImageSide) ||
      size->second > uint32_t(kMaxImageSide))
    return fail("picture size " + std::to_string(size->first) + "x" + std::to_string(size->second) +
                " out of range");
  const ImageLibrary& codecs = Codecs();
  if (!codecs.error.empty()) return fail(codecs.error);
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (source == nullptr) return fail(SDL_GetError());
  // The 1 hands source to the loader, which closes it on failure as well.
  Surface decoded(codecs.loadRw(source, 1));
  if (!decoded) return fail(std::string("cannot decode the picture: ") + IMG_GetError());
  // Decoded pictures can be palettised or lack alpha; RGBA32 gives bytes in R, G, B, A order
  // whatever the machine's endianness.
  Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return fail(std::string("cannot convert the picture: ") + SDL_GetError());
  RgbaImage image(rgba->w, rgba->h);
  if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  // SDL may pad its rows, so pitch can exceed width * 4 and one memcpy of the whole picture would
  // skew it.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(image.Row(y), pixels + std::size_t(y) * rgba->pitch, std::size_t(image.width) * 4);
  if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
  return image;
}

std::optional<RgbaImage> LoadImageFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("image: cannot read ", path);
    return std::nullopt;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto image = DecodeImage(bytes, &error);
  if (!image) Log::Warning("image: cannot read ", path, ": ", error);
  return image;
}

std::optional<std::string> EncodePng(const RgbaImage& image) {
  const ImageLibrary& codecs = Codecs();
  if (!codecs.error.empty()) return std::nullopt;
  Surface surface = WrapPixels(image);
  if (!surface) return std::nullopt;
  // A write-only stream that appends to a string.
  std::string out;
  SDL_RWops* sink = SDL_AllocRW();
  if (sink == nullptr) return std::nullopt;
  sink->type = SDL_RWOPS_UNKNOWN;
  // Lambdas used as C callbacks cannot capture, so the string travels in data1 and must outlive
  // the sink.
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
  sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(rw->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  sink->close = [](SDL_RWops* rw) -> int {
    SDL_FreeRW(rw);
    return 0;
  };
  // The final 1 makes the writer close the sink, and the close callback frees it.
  if (codecs.savePngRw(surface.get(), sink, 1) != 0) return std::nullopt;
  return out;
}

bool SavePng(const RgbaImage& image, const std::string& path) {
  Surface surface = WrapPixels(image);
  if (!surface) {
    Log::Warning("image: refusing to save an empty or inconsistent image to ", path);
    return false;
  }
  const ImageLibrary& codecs = Codecs();
  if (!codecs.error.empty() || codecs.savePng(surface.get(), path.c_str()) != 0) {
    Log::Warning("image: cannot write ", path, ": ",
                 codecs.error.empty() ? IMG_GetError() : codecs.error.c_str());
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
  // b is indexed by a's length, so both buffers must hold width * height * 4 bytes.
  for (size_t i = 0; i < a.pixels.size(); i += 4) {
    int worst = 0;
    for (int c = 0; c < 4; ++c)
      worst = std::max(worst, std::abs(a.pixels[i + c] - b.pixels[i + c]));
    // The maximum is kept even within tolerance: deltas of 2 at tolerance 2 give maxChannelDelta 2
    // and no differing pixel.
    diff.maxChannelDelta = std::max(diff.maxChannelDelta, worst);
    if (worst > channelTolerance) ++diff.differingPixels;
  }
  return diff;
}

}  // namespace engine

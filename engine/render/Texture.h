#pragma once
// A texture: RGBA pixels kept in memory plus whatever GPU or software copy a
// renderer makes of them on first use. Textures do not belong to one renderer:
// any renderer can draw any texture, and a texture outliving its renderer is
// safe (the renderer's copy is released with the renderer).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/image/Image.h"

namespace engine {

namespace detail {
struct BackendToken;
struct RasterCache;
// The copy a renderer made of a texture; owned by that renderer's token.
struct NativeSlot {
  std::weak_ptr<BackendToken> owner;
  void* handle = nullptr;
  uint64_t version = 0;
};
}  // namespace detail

// Shared ownership (Texture::Create) lets a renderer keep a texture it was
// asked to draw until the frame has been drawn.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  explicit Texture(RgbaImage image);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> Create(RgbaImage image);
  // nullptr (logged) when the file is missing or not an image.
  static std::shared_ptr<Texture> Load(const std::string& path);

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const RgbaImage& image() const {
    Settle();
    return image_;
  }
  // Replaces the pixels (any size); renderers refresh their copy on next use.
  void SetImage(RgbaImage image);
  // Copies `part` into the pixels with its top-left corner at (x, y), clipped
  // to the texture; renderers refresh their copy on next use.
  void WriteRegion(int x, int y, const RgbaImage& part);
  // The newest version any texture has had or will have once its pending
  // writes settle: unchanged while no texture's pixels change.
  static uint64_t LatestVersion();
  // Changes whenever the pixels change.
  uint64_t version() const {
    Settle();
    return version_;
  }
  // Pixels still being drawn elsewhere: `settle` runs once, on this thread,
  // before the pixels or their version are next read, and writes them.
  void SetPendingWrites(std::function<void()> settle);

  // For renderer back ends only.
  detail::NativeSlot& native() const { return native_; }
  const detail::RasterCache& raster() const;

 private:
  void ReleaseNative();
  void Settle() const {
    if (!pending_) return;
    auto settle = std::move(pending_);
    pending_ = nullptr;
    settle();
  }

  RgbaImage image_;
  uint64_t version_;
  mutable detail::NativeSlot native_;
  mutable std::unique_ptr<detail::RasterCache> raster_;
  mutable std::function<void()> pending_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine

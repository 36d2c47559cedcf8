/*
 * Keeps a texture's pixels with a version number that tells derived copies when they are stale.
 * SetImage and WriteRegion take a fresh number from one shared counter, and raster() rebuilds its
 * cached form when the numbers differ. Work queued by SetPendingWrites runs at the next read.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/render/Types.h"
#include "engine/render/detail/Backend.h"
#include "engine/render/detail/RasterCache.h"

namespace engine {

namespace {
// Versions are unique across textures so a back end never mistakes a new
// texture's pixels for an old one's.
std::atomic<uint64_t> counter{0};
uint64_t NextVersion() {
  return ++counter;
}
}  // namespace

uint64_t Texture::LatestVersion() {
  return counter.load();
}

void Texture::SetPendingWrites(std::function<void()> settle) {
  pending_ = std::move(settle);
  NextVersion();  // the pixels will change: whoever watches draws again
}

Texture::Texture(RgbaImage image) : image_(std::move(image)), version_(NextVersion()) {}

Texture::~Texture() {
  ReleaseNative();
}

std::shared_ptr<Texture> Texture::Create(RgbaImage image) {
  return std::make_shared<Texture>(std::move(image));
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  auto image = LoadImageFile(path);
  if (!image) return nullptr;
  return Create(std::move(*image));
}

void Texture::SetImage(RgbaImage image) {
  image_ = std::move(image);
  version_ = NextVersion();
}

void Texture::WriteRegion(int x, int y, const RgbaImage& part) {
  const PixelRect area =
      PixelRect{x, y, part.width, part.height}.Intersect({0, 0, image_.width, image_.height});
  if (area.Empty() || !part.Consistent()) return;
  // Clipping on the left or top skips the same amount of the part: with x = -2, reading starts at
  // its third pixel, byte 8 of the row.
  for (int row = area.y; row < area.Bottom(); ++row)
    std::copy_n(part.Row(row - y) + (area.x - x) * 4, area.w * 4, image_.Row(row) + area.x * 4);
  version_ = NextVersion();
}

const detail::RasterCache& Texture::raster() const {
  // Settling comes first because it may change the pixels and the version compared below.
  Settle();
  if (!raster_) raster_ = std::make_unique<detail::RasterCache>();
  if (raster_->version != version_) raster_->Build(image_, version_);
  return *raster_;
}

void Texture::ReleaseNative() {
  if (native_.handle) {
    // The lock fails once the renderer's token is gone; the handle is then just forgotten.
    if (auto owner = native_.owner.lock()) owner->DestroyNative(native_.handle);
  }
  native_ = {};
}

}  // namespace engine

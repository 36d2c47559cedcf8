/*
 * Gets one picture for a caller, either at once from a configured path or later from a file
 * dropped on the program. At most one request waits at a time, held as its callback, and a new
 * request first ends the old one with an empty result.
 */
#include "platform/gallery/GalleryPicker.h"

#include <system_error>

#include "engine/core/Log.h"
#include "platform/fs/AtomicFile.h"

namespace platform {

namespace fs = std::filesystem;

GalleryPicker::GalleryPicker(fs::path configuredPath) : configured_(std::move(configuredPath)) {}

std::optional<PickedImage> GalleryPicker::Read(const fs::path& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec || size == 0 || size > kMaxFileBytes) {
    engine::Log::Warning("Gallery: ", path.string(), " is not a usable picture file");
    return std::nullopt;
  }
  auto bytes = ReadFileBytes(path);
  if (!bytes) {
    engine::Log::Warning("Gallery: cannot read ", path.string());
    return std::nullopt;
  }
  std::string error;
  auto image = engine::DecodeImage(*bytes, &error);
  if (!image) {
    engine::Log::Warning("Gallery: ", path.string(), " is not a picture (", error, ")");
    return std::nullopt;
  }
  return PickedImage{path, std::move(*bytes), std::move(*image)};
}

void GalleryPicker::Pick(Done done) {
  ++picks_;
  Cancel();
  if (!configured_.empty()) {
    auto picked = Read(configured_);
    if (done) done(std::move(picked));
    return;
  }
  waiting_ = std::move(done);
}

void GalleryPicker::Cancel() {
  if (!waiting_) return;
  Done done = std::move(waiting_);
  // Cleared before the call, so that a callback may start a new Pick without its request being
  // wiped afterwards.
  waiting_ = nullptr;
  done(std::nullopt);
}

bool GalleryPicker::OnFileDropped(const fs::path& path) {
  if (!waiting_) {
    engine::Log::Debug("Gallery: a file was dropped while no picture was asked for");
    return false;
  }
  auto picked = Read(path);
  // An unusable file leaves the request waiting, so the user can drop another.
  if (!picked) return false;
  Done done = std::move(waiting_);
  waiting_ = nullptr;
  done(std::move(picked));
  return true;
}

}  // namespace platform

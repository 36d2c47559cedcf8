#pragma once
// The gallery image picker. On the desktop the picture comes from a path set in
// the settings or from an image file dropped on the window: the engine calls
// OnFileDropped() when the window receives one.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/image/Image.h"

namespace platform {

struct PickedImage {
  std::filesystem::path path;
  std::string bytes;        // the file as read
  engine::RgbaImage image;  // decoded
};

class GalleryPicker {
 public:
  using Done = std::function<void(std::optional<PickedImage>)>;
  static constexpr std::size_t kMaxFileBytes = 32u << 20;

  explicit GalleryPicker(std::filesystem::path configuredPath = {});
  void SetConfiguredPath(std::filesystem::path path) { configured_ = std::move(path); }

  // With a configured path the picture is picked at once; otherwise the pick
  // waits for a file dropped on the window. A new pick replaces a waiting one,
  // which then ends with nothing.
  void Pick(Done done);
  // Ends a waiting pick with nothing (the player closed the picker).
  void Cancel();
  // Called by the engine for a file dropped on the window. A file that is not a
  // picture is logged and the pick keeps waiting. True when it was taken.
  bool OnFileDropped(const std::filesystem::path& path);

  bool Waiting() const { return static_cast<bool>(waiting_); }
  int Picks() const { return picks_; }

 private:
  static std::optional<PickedImage> Read(const std::filesystem::path& path);
  std::filesystem::path configured_;
  Done waiting_;
  int picks_ = 0;
};

}  // namespace platform

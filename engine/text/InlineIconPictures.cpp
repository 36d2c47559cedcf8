/*
 * Holds one process-wide default icon set and a map of named ones, each pairing a source function
 * with the answers it has already given. Lookups by name try the named set first, then the
 * default.
 */
#include "engine/text/InlineIconPictures.h"

#include <map>

#include "engine/core/Registry.h"

namespace engine::text {
namespace {

struct IconSet {
  InlineIconSource source;
  std::map<int, std::optional<RgbaImage>> kept;

  const RgbaImage* Picture(int index) {
    if (!source) return nullptr;
    auto it = kept.find(index);
    // An empty answer is kept too, so a missing picture is not asked for again.
    if (it == kept.end()) it = kept.emplace(index, source(index)).first;
    // Map nodes do not move, so the pointer survives later additions, until the set is replaced,
    // removed or reset.
    return it->second ? &*it->second : nullptr;
  }
};

struct Pictures {
  IconSet fallback;
  std::map<std::string, IconSet, std::less<>> named;
};

Pictures& Slot() {
  static Pictures pictures;
  static bool hooked = false;
  if (!hooked) {
    // Set first, so the hook's own call to Slot() does not register another.
    hooked = true;
    Registry::AddResetHook([] { Slot() = Pictures{}; });
  }
  return pictures;
}

}  // namespace

void SetInlineIconSource(InlineIconSource source) {
  Slot().fallback = IconSet{std::move(source), {}};
}

void SetInlineIconSet(const std::string& name, InlineIconSource source) {
  if (name.empty()) return;
  Pictures& pictures = Slot();
  if (!source) {
    pictures.named.erase(name);
    return;
  }
  pictures.named[name] = IconSet{std::move(source), {}};
}

const RgbaImage* InlineIconPicture(int index) {
  return Slot().fallback.Picture(index);
}

const RgbaImage* InlineIconPicture(std::string_view set, int index) {
  Pictures& pictures = Slot();
  if (!set.empty()) {
    if (auto it = pictures.named.find(set); it != pictures.named.end()) {
      if (const RgbaImage* picture = it->second.Picture(index)) return picture;
    }
  }
  return pictures.fallback.Picture(index);
}

}  // namespace engine::text

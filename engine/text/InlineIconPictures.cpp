#include "engine/text/InlineIconPictures.h"

#include <map>

#include "engine/core/Registry.h"

namespace engine::text {
namespace {

struct Pictures {
  InlineIconSource source;
  std::map<int, std::optional<RgbaImage>> kept;
};

Pictures& Slot() {
  static Pictures pictures;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    Registry::AddResetHook([] { Slot() = Pictures{}; });
  }
  return pictures;
}

}  // namespace

void SetInlineIconSource(InlineIconSource source) {
  Pictures& pictures = Slot();
  pictures.source = std::move(source);
  pictures.kept.clear();
}

const RgbaImage* InlineIconPicture(int index) {
  Pictures& pictures = Slot();
  if (!pictures.source) return nullptr;
  auto it = pictures.kept.find(index);
  if (it == pictures.kept.end()) it = pictures.kept.emplace(index, pictures.source(index)).first;
  return it->second ? &*it->second : nullptr;
}

}  // namespace engine::text

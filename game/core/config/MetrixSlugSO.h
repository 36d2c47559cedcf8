#pragma once
// Event tokens of the attribution service; the first entry names the revenue event.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/config/EnumTraits.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

enum class MetrixSlugsEnum : int32_t {
  Purchase = 0,
};

template <>
struct EnumTraits<MetrixSlugsEnum> {
  static constexpr std::string_view name = "MetrixSlugsEnum";
  static constexpr std::array values = {
      GAME_CONFIG_ENUM_VALUE(MetrixSlugsEnum, Purchase),
  };
};

struct MetrixSlugSO : ScriptableObject {
  static constexpr const char* kTypeName = "MetrixSlugSO";

  struct SlugInfo {
    MetrixSlugsEnum slugEnum = MetrixSlugsEnum::Purchase;
    std::string slugId;  // the service's token of the event
  };

  std::vector<SlugInfo> slugLists;  // at least one entry
};

void ReadFields(ObjectReader& r, MetrixSlugSO& v);

}  // namespace game::config

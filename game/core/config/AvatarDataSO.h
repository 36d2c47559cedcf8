#pragma once
// The built-in avatars and the price of the picture-upload permission.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct AvatarDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "AvatarDataSO";

  struct AvatarData {
    std::string AvatarImage;  // sprite key
  };

  std::vector<AvatarData> Avatars;
  int32_t Price = 0;

  // The avatar at `index`; the first one for an index outside the list; empty
  // when there are none.
  std::string GetAvatarSprite(int index) const;
};

void ReadFields(ObjectReader& r, AvatarDataSO& v);

}  // namespace game::config

/*
 * Reads the avatar list and its price, and resolves an avatar index to a sprite key.
 */
#include "game/core/config/AvatarDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, AvatarDataSO::AvatarData& v);

void ReadFields(ObjectReader& r, AvatarDataSO::AvatarData& v) {
  r.Field("AvatarImage", v.AvatarImage);
}

void ReadFields(ObjectReader& r, AvatarDataSO& v) {
  r.Field("Avatars", v.Avatars);
  r.Field("Price", v.Price);
}

std::string AvatarDataSO::GetAvatarSprite(int index) const {
  if (Avatars.empty()) return {};
  // The empty list has to be ruled out first, as front() needs an element. With 3 avatars, -1 and
  // 3 both give the first.
  if (index < 0 || index >= static_cast<int>(Avatars.size())) return Avatars.front().AvatarImage;
  return Avatars[static_cast<std::size_t>(index)].AvatarImage;
}

}  // namespace game::config

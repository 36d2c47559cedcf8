#pragma once
// The album packs, indexed by AlbumType: cards per pack and rarity chances.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ConfigEnums.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct AlbumPackDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "AlbumPackDataSO";

  struct AlbumPackInfo {
    std::string PackName;
    int32_t PackIndex = 0;
    int32_t CardsCount = 0;
    AlbumCardRarity PackGuaranteeCardStar = AlbumCardRarity::OneStar;  // rarity of the first card
    float OneStarChance = 0;
    float TwoStarChance = 0;
    float ThreeStarChance = 0;
    float FourStarChance = 0;
    std::string Description;
  };

  std::vector<AlbumPackInfo> AlbumPacksData;

  // The pack of an album type; an unknown type gets a bare entry of its index.
  AlbumPackInfo GetAlbumInfo(int albumType) const;
};

void ReadFields(ObjectReader& r, AlbumPackDataSO& v);

}  // namespace game::config

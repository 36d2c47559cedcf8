#pragma once
// Mixed offers and the themes that dress the online offers.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/RewardConfig.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct MixOfferDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "MixOfferDataSO";

  struct MixOfferReward {
    int32_t Price = 0;
    int32_t ThemeIndex = 0;  // index into MixOfferThemes
    float time = 0;          // lifetime in hours
    int32_t purchaseLimit = 0;
    int32_t discount = 0;
    RewardList rewards;
  };

  struct Theme {
    std::string OfferBGSprite;
    std::string OfferTitleSprite;
    std::string OfferIconSprite;
    std::string OfferIconTimeBG;
    std::string OfferNameImage;
  };

  std::vector<MixOfferReward> MixOfferData;
  std::vector<Theme> MixOfferThemes;

  // Editing command: appends the preset offer (19900, 180 dice with a Pro and a
  // Golden pack, 24 hours, limit 3, discount 70).
  void AddNewMixOffer();
};

void ReadFields(ObjectReader& r, MixOfferDataSO& v);

}  // namespace game::config

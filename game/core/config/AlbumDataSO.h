#pragma once
// The sticker albums in rotation order: sets of cards, rewards, chest prices and durations. In
// every album the card at position j of set i has setIndex i and cardIndex j, and every set has as
// many cards as the first.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/RewardConfig.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct AlbumDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "AlbumDataSO";

  struct AlbumCard {
    std::string name;  // shown on the card
    std::string sprite;
    int32_t setIndex = 0;
    int32_t cardIndex = 0;
    AlbumCardRarity rarity = AlbumCardRarity::OneStar;
  };

  struct AlbumSet {
    std::string setName;
    std::string setTitleSprite;
    std::string setNameSprite;
    std::string setCoverSprite;
    std::vector<AlbumCard> cards;
    RewardList rewards;
  };

  struct AlbumTheme {
    std::string albumTopCoverSprite;
    std::string albumTopCoverBGSprite;
    std::string albumSetBgSprite;
    std::string albumWelcomePageSprite;
    std::string albumLogoTypeSprite;
  };

  struct Album {
    std::string albumName;  // used in analytics
    AlbumTheme albumTheme;
    std::vector<AlbumSet> sets;
    RewardList albumChest;
    RewardList notAlbumChest;
    RewardList completeAlbumFirstTimeRewards;
    RewardList completeAlbumSecondTimeRewards;
    int32_t albumChestRequiredStars = 0;
    int32_t notAlbumChestRequiredStars = 0;
    int32_t albumDurationInDays = 0;
  };

  std::vector<Album> albums;
};

void ReadFields(ObjectReader& r, AlbumDataSO& v);

}  // namespace game::config

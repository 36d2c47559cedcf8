#pragma once
// The shop: per city the dice packs, the six cash packs and the free reward; the special packs and
// their seasonal themes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/config/EnumTraits.h"
#include "game/core/config/RewardConfig.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

enum class SeasonType : int32_t {
  Nowruz = 0,
  Spring = 1,
  Summer = 2,
  Autumn = 3,
  YaldaNight = 4,
  Winter = 5,
};

template <>
struct EnumTraits<SeasonType> {
  static constexpr std::string_view name = "SeasonType";
  static constexpr std::array values = {
      GAME_CONFIG_ENUM_VALUE(SeasonType, Nowruz),     GAME_CONFIG_ENUM_VALUE(SeasonType, Spring),
      GAME_CONFIG_ENUM_VALUE(SeasonType, Summer),     GAME_CONFIG_ENUM_VALUE(SeasonType, Autumn),
      GAME_CONFIG_ENUM_VALUE(SeasonType, YaldaNight), GAME_CONFIG_ENUM_VALUE(SeasonType, Winter),
  };
};

struct ShopDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "ShopDataSO";

  struct CityShopData {
    struct ShopDiceItem {
      int32_t count = 0;       // dice granted
      int32_t extraCount = 0;  // extra dice of the first dice purchase
      int32_t price = 0;       // toman
    };

    struct ShopMoneyItem {
      uint64_t count = 0;  // cash granted
      int32_t price = 0;   // toman
    };

    struct ShopFreeRewardItem {
      // Weights of the pack kinds.
      struct AlbumTypeChance {
        float basicAlbumChance = 0;
        float standardAlbumChance = 0;
        float proAlbumChance = 0;
        float goldenAlbumChance = 0;
      };

      int32_t moneyRewardCount = 0;
      int32_t diceRewardCount = 0;
      int32_t hourCoolDown = 0;      // hours between claims
      float containAlbumChance = 0;  // in [0, 1]
      AlbumTypeChance albumTypeChance;
      bool isActive = false;  // the city offers a free reward
    };

    std::string cityName;                       // label
    std::vector<ShopDiceItem> shopDiceItems;    // in shop order
    std::vector<ShopMoneyItem> shopMoneyItems;  // six, named by StoreCashPackage
    ShopFreeRewardItem shopFreeRewardItem;
  };

  // One special pack.
  struct ShopSpecialOfferItem {
    int32_t price = 0;          // toman
    int32_t purchaseLimit = 0;  // purchases per calendar day
    RewardList rewards;         // cash, dice and album rewards
  };

  struct SeasonTheme {
    struct SeasonBackgrounds {
      std::string offerBG;  // sprite key
    };

    // The calendar day on which the season begins.
    struct SeasonDateRange {
      int32_t startMonth = 0;
      int32_t startDay = 0;
    };

    SeasonType season = SeasonType::Nowruz;
    std::vector<SeasonBackgrounds> seasonBackground;  // entry 0: free reward page; i + 1: pack i
    SeasonDateRange seasonDateRange;
  };

  std::vector<CityShopData> cityShopDatas;       // one entry per city, indexed by the city level
  SeasonType activeSeason = SeasonType::Nowruz;  // replaced in memory by the shop at start
  std::vector<ShopSpecialOfferItem> shopPaidRewardItems;
  std::vector<SeasonTheme> shopThemes;

  // The first theme of activeSeason; logs an error and gives null when none.
  const SeasonTheme* GetActiveSeasonTheme() const;
};

void ReadFields(ObjectReader& r, ShopDataSO& v);

}  // namespace game::config

/*
 * Reads the shop's city packs, free rewards, special packs and seasonal themes, and looks up the
 * theme of the current season. The overload for the whole asset starts the read; Field then
 * descends through arrays and nested records to the other overloads. The lookup works on the
 * filled asset and compares activeSeason with the themes in turn.
 */
#include "game/core/config/ShopDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

// Declared first so argument-dependent lookup finds the nested overloads wherever Field
// instantiates Read for them.
void ReadFields(ObjectReader& r, ShopDataSO::CityShopData& v);
void ReadFields(ObjectReader& r, ShopDataSO::CityShopData::ShopDiceItem& v);
void ReadFields(ObjectReader& r, ShopDataSO::CityShopData::ShopMoneyItem& v);
void ReadFields(ObjectReader& r, ShopDataSO::CityShopData::ShopFreeRewardItem& v);
void ReadFields(ObjectReader& r, ShopDataSO::CityShopData::ShopFreeRewardItem::AlbumTypeChance& v);
void ReadFields(ObjectReader& r, ShopDataSO::ShopSpecialOfferItem& v);
void ReadFields(ObjectReader& r, ShopDataSO::SeasonTheme& v);
void ReadFields(ObjectReader& r, ShopDataSO::SeasonTheme::SeasonBackgrounds& v);
void ReadFields(ObjectReader& r, ShopDataSO::SeasonTheme::SeasonDateRange& v);

void ReadFields(ObjectReader& r, ShopDataSO::CityShopData& v) {
  r.Field("cityName", v.cityName);
  r.Field("shopDiceItems", v.shopDiceItems);
  r.Field("shopMoneyItems", v.shopMoneyItems);
  r.Field("shopFreeRewardItem", v.shopFreeRewardItem);
}

void ReadFields(ObjectReader& r, ShopDataSO::CityShopData::ShopDiceItem& v) {
  r.Field("count", v.count);
  r.Field("extraCount", v.extraCount);
  r.Field("price", v.price);
}

void ReadFields(ObjectReader& r, ShopDataSO::CityShopData::ShopMoneyItem& v) {
  // Unsigned 64-bit, so -1 fails with "expected non-negative integer", while price stops at
  // 2147483647.
  r.Field("count", v.count);
  r.Field("price", v.price);
}

void ReadFields(ObjectReader& r, ShopDataSO::CityShopData::ShopFreeRewardItem& v) {
  r.Field("moneyRewardCount", v.moneyRewardCount);
  r.Field("diceRewardCount", v.diceRewardCount);
  r.Field("hourCoolDown", v.hourCoolDown);
  r.Field("containAlbumChance", v.containAlbumChance);
  r.Field("albumTypeChance", v.albumTypeChance);
  r.Field("isActive", v.isActive);
}

void ReadFields(ObjectReader& r, ShopDataSO::CityShopData::ShopFreeRewardItem::AlbumTypeChance& v) {
  // Whole numbers are accepted for these floats: 1 in JSON is read as 1.0.
  r.Field("basicAlbumChance", v.basicAlbumChance);
  r.Field("standardAlbumChance", v.standardAlbumChance);
  r.Field("proAlbumChance", v.proAlbumChance);
  r.Field("goldenAlbumChance", v.goldenAlbumChance);
}

void ReadFields(ObjectReader& r, ShopDataSO::ShopSpecialOfferItem& v) {
  r.Field("price", v.price);
  r.Field("purchaseLimit", v.purchaseLimit);
  r.Field("rewards", v.rewards);
}

void ReadFields(ObjectReader& r, ShopDataSO::SeasonTheme& v) {
  // Given by name: "YaldaNight" is accepted, the number 4 is an error.
  r.Field("season", v.season);
  r.Field("seasonBackground", v.seasonBackground);
  r.Field("seasonDateRange", v.seasonDateRange);
}

void ReadFields(ObjectReader& r, ShopDataSO::SeasonTheme::SeasonBackgrounds& v) {
  r.Field("offerBG", v.offerBG);
}

void ReadFields(ObjectReader& r, ShopDataSO::SeasonTheme::SeasonDateRange& v) {
  r.Field("startMonth", v.startMonth);
  r.Field("startDay", v.startDay);
}

void ReadFields(ObjectReader& r, ShopDataSO& v) {
  r.Field("cityShopDatas", v.cityShopDatas);
  r.Field("activeSeason", v.activeSeason);
  r.Field("shopPaidRewardItems", v.shopPaidRewardItems);
  r.Field("shopThemes", v.shopThemes);
}

// The result points into shopThemes, so it must not be used after that vector is changed or the
// asset is destroyed.
const ShopDataSO::SeasonTheme* ShopDataSO::GetActiveSeasonTheme() const {
  // File order decides between duplicates: with themes Spring, Winter, Winter and activeSeason
  // Winter, the entry at index 1 is returned.
  for (const auto& theme : shopThemes)
    if (theme.season == activeSeason) return &theme;
  engine::Log::Error("No Theme found for season ", EnumName(activeSeason));
  return nullptr;
}

}  // namespace game::config

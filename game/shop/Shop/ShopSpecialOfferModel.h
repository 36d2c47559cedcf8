#pragma once
// The shop's special packs as the player meets them: their prices, contents
// and daily limits from the shop asset, and the purchases of each pack today,
// kept in the "ShopSpecialOfferInfoJson" document. A day's count is read back
// as 0 once the calendar date of its last purchase is past.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/core/Data/ShopSpecialOfferPackData.h"
#include "game/core/config/ConfigEnums.h"
#include "game/core/config/ShopDataSO.h"

namespace game {

class DataManager;

class ShopSpecialOfferModel {
 public:
  static constexpr int RequiredCityLevel = 2;

  explicit ShopSpecialOfferModel(DataManager& data);

  int PackCount() const;
  int32_t Price(int indexPack) const;
  int32_t PurchaseLimit(int indexPack) const;
  const config::RewardList& GetRewards(int indexPack) const;
  int PurchasedCountToday(int indexPack);
  int RemainingPurchasesToday(int indexPack);
  bool CanPurchase(int indexPack);
  // From now to the next local midnight.
  engine::TimeSpan TimeUntilNextReset() const;
  // One more purchase of the pack today, handed to the player state store
  // (the caller's commit writes it).
  void RegisterPurchase(int indexPack);
  bool IsUnlocked() const;
  bool HasThemeChanged() const;
  // The first theme of the active season; logs an error and gives null when none.
  const config::ShopDataSO::SeasonTheme* GetActiveTheme() const;
  // The kinds (Money, Dice, Album) and amount texts of a pack's contents;
  // another kind is logged as "Unknown reward type: " and left out.
  std::vector<config::RewardItems> GetRewardItems(int indexPack) const;
  std::vector<std::string> GetRewardAmounts(int indexPack) const;

  void LoadData();
  void CreateData();
  void SaveData();
  ShopSpecialOfferPackData& GetPackData(int indexPack);
  void ResetIfNewDay(ShopSpecialOfferPackData& pack) const;

  // The asset itself; its season of the day is kept here, as the asset is
  // read-only.
  const config::ShopDataSO* _shopDataSO = nullptr;
  config::SeasonType activeSeason = config::SeasonType::Nowruz;
  std::vector<ShopSpecialOfferPackData> ListPackJson;
  config::SeasonType lastKnownSeason = config::SeasonType::Nowruz;

 private:
  const config::ShopDataSO::ShopSpecialOfferItem* Pack(int indexPack) const;
  engine::DateTime Now() const;
  DataManager& data_;
};

}  // namespace game

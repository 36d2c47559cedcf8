/*
 * Answers how many notes of each colour a game may have and what one note is worth in the player's
 * current city. Create refuses settings that could give an empty game, and the count methods even
 * out bad ranges, so the caller can draw from them directly. The colour number is not checked and
 * must lie from 0 to CashTypeCount() - 1.
 */
#include "game/events/CashGrab/CashGrabModel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/config/ShopDataSO.h"
#include "game/rewards/RewardEntity/CashReward.h"

namespace game {

std::optional<CashGrabModel> CashGrabModel::Create(DataManager& data) {
  const config::CashGrabDataSO* config = data.cashGrabDataSO;
  if (config == nullptr) {
    engine::Log::Error("cashGrabDataSO is not initialized.");
    return std::nullopt;
  }
  // One colour that is sure to give a note is enough. A colour with counts 0 to 5 does not
  // qualify, because it may draw 0.
  const bool anyNote = std::any_of(
      config->cashTypeData.begin(), config->cashTypeData.end(),
      [](const auto& entry) { return entry.minCount > 0 && entry.maxCount >= entry.minCount; });
  if (!anyNote) {
    engine::Log::Error(
        "cashGrabDataSO gives a game without notes (no colour has a minCount above 0); cash "
        "grab stays off");
    return std::nullopt;
  }
  return CashGrabModel(data, *config);
}

int CashGrabModel::CashTypeMinCount(int cashType) const {
  return std::max(0, config_->cashTypeData[static_cast<std::size_t>(cashType)].minCount);
}

int CashGrabModel::CashTypeMaxCount(int cashType) const {
  // Keeps the maximum from falling below the minimum: counts of 3 and 1 become 3 and 3.
  return std::max(CashTypeMinCount(cashType),
                  config_->cashTypeData[static_cast<std::size_t>(cashType)].maxCount);
}

uint64_t CashGrabModel::NoteValue(uint64_t firstPack, float multiplier) {
  return CurrencyManager::RoundAmount(CashReward::PercentageOf(firstPack, multiplier));
}

uint64_t CashGrabModel::CashTypeRewardAmount(int cashType) const {
  const config::ShopDataSO* shop = data_->shopDataSO;
  const int city = data_->GetCityLevel();
  // The city level is used directly as an index into the shop's list, so both ends are checked
  // first.
  if (shop == nullptr || city < 0 || city >= static_cast<int>(shop->cityShopDatas.size()) ||
      shop->cityShopDatas[static_cast<std::size_t>(city)].shopMoneyItems.empty()) {
    engine::Log::Error("Cash grab: the shop lists no first cash pack for city ", city,
                       "; the note is worth nothing");
    return 0;
  }
  const uint64_t pack = shop->cityShopDatas[static_cast<std::size_t>(city)].shopMoneyItems[0].count;
  return NoteValue(
      pack, config_->cashTypeData[static_cast<std::size_t>(cashType)].firstShopPackageMultiplier);
}

}  // namespace game

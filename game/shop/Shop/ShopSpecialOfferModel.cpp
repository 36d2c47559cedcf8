/*
 * Combines the shop asset's pack definitions with the player's per-pack purchase records to tell
 * what can still be bought today. Construction takes the season from the asset and loads the
 * records into ListPackJson, the working copy the methods here read and change. Changes reach the
 * player state through SaveData, which hands over a fresh copy of that list. Purchase counts
 * expire lazily: the reading and counting methods first run ResetIfNewDay, so no midnight event is
 * needed.
 */
#include "game/shop/Shop/ShopSpecialOfferModel.h"

#include "engine/core/Log.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/config/EnumTraits.h"
#include "game/rewards/RewardEntity/CashReward.h"

namespace game {

namespace {

// GetRewards returns a reference, so its fallback for an unknown pack must be an object that
// outlives the call.
const config::RewardList kNoRewards;

ShopSpecialOfferPackData NewElement(int indexPack) {
  ShopSpecialOfferPackData pack;
  pack.IndexPack = indexPack;
  pack.PurchasedCountToday = 0;
  pack.LastPurchaseDate = engine::DateTime::MinValue();
  return pack;
}

}  // namespace

ShopSpecialOfferModel::ShopSpecialOfferModel(DataManager& data) : data_(data) {
  _shopDataSO = data.shopDataSO;
  if (_shopDataSO != nullptr) activeSeason = _shopDataSO->activeSeason;
  LoadData();
  lastKnownSeason = activeSeason;
}

engine::DateTime ShopSpecialOfferModel::Now() const {
  return data_.Clock().Now();
}

// Gives null for a missing asset or an index outside the list. The accessors below turn that null
// into price 0, limit 0 or no rewards, so an unknown pack can't be purchased.
const config::ShopDataSO::ShopSpecialOfferItem* ShopSpecialOfferModel::Pack(int indexPack) const {
  if (_shopDataSO == nullptr || indexPack < 0 || indexPack >= PackCount()) return nullptr;
  return &_shopDataSO->shopPaidRewardItems[std::size_t(indexPack)];
}

int ShopSpecialOfferModel::PackCount() const {
  return _shopDataSO != nullptr ? int(_shopDataSO->shopPaidRewardItems.size()) : 0;
}

int32_t ShopSpecialOfferModel::Price(int indexPack) const {
  const auto* pack = Pack(indexPack);
  return pack != nullptr ? pack->price : 0;
}

int32_t ShopSpecialOfferModel::PurchaseLimit(int indexPack) const {
  const auto* pack = Pack(indexPack);
  return pack != nullptr ? pack->purchaseLimit : 0;
}

const config::RewardList& ShopSpecialOfferModel::GetRewards(int indexPack) const {
  const auto* pack = Pack(indexPack);
  return pack != nullptr ? pack->rewards : kNoRewards;
}

// The reset changes the working copy but doesn't save it. Nothing is lost by that: the stored
// purchase date gives the same reset after the next load.
int ShopSpecialOfferModel::PurchasedCountToday(int indexPack) {
  ShopSpecialOfferPackData& pack = GetPackData(indexPack);
  ResetIfNewDay(pack);
  return pack.PurchasedCountToday;
}

// With a limit of 3 and one purchase today this gives 2. The result can fall below 0, for instance
// if the asset's limit is lowered after purchases, which is why CanPurchase tests for more than 0.
int ShopSpecialOfferModel::RemainingPurchasesToday(int indexPack) {
  return PurchaseLimit(indexPack) - PurchasedCountToday(indexPack);
}

bool ShopSpecialOfferModel::CanPurchase(int indexPack) {
  return RemainingPurchasesToday(indexPack) > 0;
}

engine::TimeSpan ShopSpecialOfferModel::TimeUntilNextReset() const {
  const engine::DateTime now = Now();
  // Date() drops the time of day, so at 22:30 the next midnight is 1 hour 30 minutes away.
  return now.Date().AddDays(1) - now;
}

void ShopSpecialOfferModel::RegisterPurchase(int indexPack) {
  ShopSpecialOfferPackData& pack = GetPackData(indexPack);
  // The reset must come before the increment and before the new date is stored. With 2 purchases
  // yesterday the count goes 2, 0, 1; stamping today's date first would hide the day change and
  // give 3. The limit isn't tested here, so callers check CanPurchase beforehand.
  ResetIfNewDay(pack);
  pack.PurchasedCountToday += 1;
  pack.LastPurchaseDate = Now();
  SaveData();
}

bool ShopSpecialOfferModel::IsUnlocked() const {
  return data_.GetCityLevel() >= RequiredCityLevel;
}

bool ShopSpecialOfferModel::HasThemeChanged() const {
  return activeSeason != lastKnownSeason;
}

const config::ShopDataSO::SeasonTheme* ShopSpecialOfferModel::GetActiveTheme() const {
  if (_shopDataSO != nullptr)
    for (const auto& theme : _shopDataSO->shopThemes)
      if (theme.season == activeSeason) return &theme;
  engine::Log::Error("No Theme found for season ", config::EnumName(activeSeason));
  return nullptr;
}

std::vector<config::RewardItems> ShopSpecialOfferModel::GetRewardItems(int indexPack) const {
  std::vector<config::RewardItems> kinds;
  for (const config::Reward& reward : GetRewards(indexPack)) {
    if (reward.empty()) continue;
    const std::optional<config::RewardItems> kind = reward.Item();
    // An empty optional compares unequal to every kind, so it lands in the error branch and the
    // dereference below is reached only with a value.
    if (kind == config::RewardItems::Money || kind == config::RewardItems::Dice ||
        kind == config::RewardItems::Album)
      kinds.push_back(*kind);
    else
      engine::Log::Error("Unknown reward type: ", reward.KindName());
  }
  return kinds;
}

std::vector<std::string> ShopSpecialOfferModel::GetRewardAmounts(int indexPack) const {
  std::vector<std::string> amounts;
  for (const config::Reward& reward : GetRewards(indexPack)) {
    if (const auto* cash = reward.As<config::CashReward>())
      amounts.push_back(
          CashReward(cash->cashAmount, cash->cashRelatedStore, cash->cashPercentage).ShowAmount());
    else if (const auto* dice = reward.As<config::DiceReward>())
      amounts.push_back(std::to_string(dice->diceAmount));
    else if (const auto* album = reward.As<config::AlbumReward>())
      amounts.push_back(std::to_string(int(album->albumType)));
    else if (!reward.empty())
      engine::Log::Error("Unknown reward type: ", reward.KindName());
  }
  return amounts;
}

// ---- the document ------------------------------------------------------------------------

void ShopSpecialOfferModel::LoadData() {
  const auto& saved = data_.ShopSpecialOfferInfoJson;
  // An absent and an empty document are treated alike: both start a new list with one element per
  // pack.
  if (saved == nullptr || saved->empty()) {
    CreateData();
    return;
  }
  ListPackJson = *saved;
  // Packs added to the asset since the document was saved get their elements;
  // elements beyond the packs are kept and never read.
  for (int i = int(ListPackJson.size()); i < PackCount(); ++i)
    ListPackJson.push_back(NewElement(i));
  SaveData();
}

void ShopSpecialOfferModel::CreateData() {
  ListPackJson.clear();
  for (int i = 0; i < PackCount(); ++i) ListPackJson.push_back(NewElement(i));
  SaveData();
}

void ShopSpecialOfferModel::SaveData() {
  // A new vector is made on each save, so later edits to ListPackJson stay out of the stored
  // document until SaveData runs again.
  data_.ShopSpecialOfferInfoJson =
      std::make_shared<std::vector<ShopSpecialOfferPackData>>(ListPackJson);
}

ShopSpecialOfferPackData& ShopSpecialOfferModel::GetPackData(int indexPack) {
  // Elements are matched by IndexPack, not by position. The returned reference points into
  // ListPackJson, so don't hold it across a call that may append an element.
  for (ShopSpecialOfferPackData& pack : ListPackJson)
    if (pack.IndexPack == indexPack) return pack;
  engine::Log::Error("[ShopSpecialOfferModel] Pack data not found for index ", indexPack);
  ListPackJson.push_back(NewElement(indexPack));
  SaveData();
  return ListPackJson.back();
}

void ShopSpecialOfferModel::ResetIfNewDay(ShopSpecialOfferPackData& pack) const {
  // Calendar dates are compared, not elapsed hours: a purchase at 23:50 stops counting at 00:00.
  // LastPurchaseDate is left alone, as RegisterPurchase overwrites it.
  if (pack.LastPurchaseDate.Date() != Now().Date()) pack.PurchasedCountToday = 0;
}

}  // namespace game

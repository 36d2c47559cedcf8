/*
 * Keeps the contest's data in two stores: a document shared with DataManager and a smaller state
 * held as JSON text in the preferences. The constructor loads both, and the queue methods then
 * edit the shared document in memory. Neither they nor SaveState commit, so the caller must do
 * that afterwards, as the sending run does.
 */
#include "game/tournaments/TournamentPremium/TournamentPremiumModel.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

TournamentPremiumModel::TournamentPremiumModel(DataManager& dataManager) : data_(dataManager) {
  DataSO = dataManager.tournamentPremiumDataSO;
  // Stops here because GetTournamentRankReward uses `DataSO` without a null check.
  if (DataSO == nullptr) throw std::logic_error("TournamentPremiumDataSO is not initialized.");
  LoadData();
}

void TournamentPremiumModel::LoadData() {
  DataJson = data_.TournamentPremiumJson;
  if (!DataJson) CreateData();
  // Reset first, so absent or unreadable text leaves the defaults and not values from an earlier
  // load.
  state = {};
  const std::string text = data_.Prefs().GetString(kStateKey, "");
  if (text.empty()) return;
  std::string error;
  auto read = platform::json::Parse<TournamentPremiumState>(text, &error);
  if (!read) {
    engine::Log::Error("The premium contest's state does not read (", error, "); it is dropped");
    return;
  }
  state = std::move(*read);
}

void TournamentPremiumModel::SaveState() {
  data_.Prefs().SetString(kStateKey, platform::json::ToText(state));
}

void TournamentPremiumModel::SaveData() {
  data_.TournamentPremiumJson = DataJson;
}

void TournamentPremiumModel::CreateData() {
  DataJson = std::make_shared<TournamentPremiumJsonData>();
  SaveData();
}

bool TournamentPremiumModel::isPassedCityRequire() const {
  // Level 3 is the first to pass; level 2 does not.
  return data_.GetCityLevel() > 2;
}

bool TournamentPremiumModel::isSignedUp() const {
  return !data_.GetUserPhoneNumber().empty();
}

engine::DateTime TournamentPremiumModel::Now() const {
  return data_.Clock().Now();
}

engine::TimeSpan TournamentPremiumModel::TimeRemaining() const {
  // One reading serves both the comparison and the subtraction, so the result is never negative; a
  // contest already over gives zero.
  const engine::DateTime now = Now();
  return DataJson->FinishTime > now ? DataJson->FinishTime - now : engine::TimeSpan{};
}

config::RewardList TournamentPremiumModel::GetTournamentRankReward(int index) const {
  if (index < 0 || index >= static_cast<int>(DataSO->rankRewards.size())) return {};
  return DataSO->rankRewards[static_cast<std::size_t>(index)].rewards;
}

void TournamentPremiumModel::AddPendingItem(int itemKey, const std::string& tournamentId,
                                            TournamentPremiumFeatureToken type) {
  auto& tokens = DataJson->PendingTokens;
  auto entry = std::find_if(tokens.begin(), tokens.end(), [&](const auto& e) {
    return e.tournamentId == tournamentId && e.type == type;
  });
  // Equal earnings are counted, not listed: two purchases with key 500 give one entry holding
  // {500: 2}.
  if (entry != tokens.end()) {
    ++entry->pendingItemsCount[itemKey];
    return;
  }
  tokens.push_back({tournamentId, {{itemKey, 1}}, type});
}

void TournamentPremiumModel::RemovePendingItem(int itemKey, const std::string& tournamentId,
                                               TournamentPremiumFeatureToken type) {
  auto& tokens = DataJson->PendingTokens;
  auto entry = std::find_if(tokens.begin(), tokens.end(), [&](const auto& e) {
    return e.tournamentId == tournamentId && e.type == type;
  });
  if (entry == tokens.end()) return;
  auto count = entry->pendingItemsCount.find(itemKey);
  if (count == entry->pendingItemsCount.end()) return;
  // Takes off one earning: {500: 2} becomes {500: 1}, and the next call removes the key and then
  // the emptied entry. The sending run relies on this, since it stops once `PendingTokens` is
  // empty.
  if (--count->second <= 0) entry->pendingItemsCount.erase(count);
  if (entry->pendingItemsCount.empty()) tokens.erase(entry);
}

}  // namespace game

#pragma once
// The premium contest's model: the prize table (TournamentPremiumDataSO) and
// the saved document "TournamentPremiumInfo", shared with the player state
// store so its save cycle writes every change, and the crown queue's edits.

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "game/core/Data/IDataSaveable.h"
#include "game/core/Data/TournamentPremiumJsonData.h"
#include "game/core/config/TournamentPremiumDataSO.h"

namespace game {

class DataManager;

class TournamentPremiumModel : public IDataSaveable {
 public:
  // Throws std::logic_error "TournamentPremiumDataSO is not initialized." when
  // the store has no prize table.
  explicit TournamentPremiumModel(DataManager& dataManager);

  const config::TournamentPremiumDataSO* DataSO = nullptr;
  std::shared_ptr<TournamentPremiumJsonData> DataJson;

  // ---- IDataSaveable ----
  void LoadData() override;
  void SaveData() override;
  void CreateData() override;

  // From the fourth city on.
  bool isPassedCityRequire() const;
  // A phone number is saved (the sign-up's verification writes it).
  bool isSignedUp() const;
  // Until FinishTime on the device's clock; zero once it is past.
  engine::TimeSpan TimeRemaining() const;
  engine::DateTime Now() const;

  // The prize of position `index` (rank index + 1); empty outside the table.
  config::RewardList GetTournamentRankReward(int index) const;

  // ---- the crown queue ----
  // One more earning of `itemKey` for (tournamentId, type).
  void AddPendingItem(int itemKey, const std::string& tournamentId,
                      TournamentPremiumFeatureToken type);
  // One earning of `itemKey` dealt with; an entry left empty goes.
  void RemovePendingItem(int itemKey, const std::string& tournamentId,
                         TournamentPremiumFeatureToken type);
  std::vector<PendingTournamentPremiumFeatureToken>& PendingTokens() {
    return DataJson->PendingTokens;
  }

  DataManager& dataManager() { return data_; }

 private:
  DataManager& data_;
};

}  // namespace game

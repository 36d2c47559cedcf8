#pragma once
// The premium contest's model: the prize table (TournamentPremiumDataSO) and
// the saved document "TournamentPremiumInfo", shared with the player state
// store so its save cycle writes every change, and the crown queue's edits.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/core/Data/IDataSaveable.h"
#include "game/core/Data/TournamentPremiumJsonData.h"
#include "game/core/config/TournamentPremiumDataSO.h"

namespace game {

class DataManager;

// The earning whose signed request was sent and not yet answered: sent again
// after a restart with the same seconds (so the same signature), which the
// backend counts once.
struct PremiumCrownSubmission {
  std::string tournamentId;
  TournamentPremiumFeatureToken type = TournamentPremiumFeatureToken::Purchase;
  int itemKey = 0;
  int64_t timestamp = 0;

  bool operator==(const PremiumCrownSubmission&) const = default;
};
PLATFORM_JSON_RECORD(PremiumCrownSubmission, tournamentId, type, itemKey, timestamp)

// What the contest keeps beside its document, in the preferences (committed
// with the documents as one step).
struct TournamentPremiumState {
  std::optional<PremiumCrownSubmission> SendingToken;
  // The seconds of the last signed crown submission: each later one signs a
  // later second, so no two earnings ever carry the same signature.
  int64_t LastCrownTimestamp = 0;
  // Contests replaced by a newer one before their end rewards were settled;
  // their standings are fetched and paid before they are forgotten.
  std::vector<std::string> UnsettledTournamentIds;
};
PLATFORM_JSON_RECORD(TournamentPremiumState, SendingToken, LastCrownTimestamp,
                     UnsettledTournamentIds)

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

  static constexpr const char* kStateKey = "TournamentPremiumState";
  TournamentPremiumState state;
  // Writes `state` to the preferences (saved with the next commit or save).
  void SaveState();

  DataManager& dataManager() { return data_; }

 private:
  DataManager& data_;
};

}  // namespace game

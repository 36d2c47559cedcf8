#pragma once
// The daily leaderboard tournament's model: the configuration asset and the
// saved document "TournamentLeaderboardInfo", with the rules of reading them.
// The running tournament's index wraps when it is read: an index stepped past
// the end of the list reads as 0 and counts one more round.
//
// Besides the document the model keeps the finished slots whose prize is not
// settled yet (UnsettledSlots), so a prize earned while the game was closed
// across several slot ends is paid for each of them, once.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/core/Data/IDataSaveable.h"
#include "game/core/Data/TournamentLeaderboardJsonData.h"
#include "game/core/config/TournamentLeaderboardDataSO.h"
#include "game/tournaments/Records/LeaderboardRows.h"
#include "game/tournaments/TournamentLeaderboard/UnsettledSlots.h"

namespace game {

class DataManager;

class TournamentLeaderboardModel : public IDataSaveable {
 public:
  using Data = config::TournamentLeaderboardDataSO;
  // Entries of the entry bar before the player takes part.
  static constexpr int kMinimumTokenToEnter = 5;
  // "Rank" of the start events.
  static constexpr int kStartRank = 50;

  // Throws std::logic_error "TournamentLeaderboardDataSO is not initialized."
  // when the store has no asset (or one without tournaments).
  explicit TournamentLeaderboardModel(DataManager& dataManager);

  const Data* DataSO = nullptr;
  std::shared_ptr<TournamentLeaderboardJsonData> DataJson;
  UnsettledSlots unsettled;

  // ---- IDataSaveable ----
  // Takes the store's document (a new one when there is none) and the
  // unsettled slots; a document saved before the list existed gives its one
  // pending prize to the list.
  void LoadData() override;
  void SaveData() override;
  void CreateData() override;

  // The running index, through the wrap rule.
  int CurrentTournament();
  void SetCurrentTournament(int index) { DataJson->CurrentTournament = index; }
  // The first call ever sets IsFirstTimeActivated, sends the first-activation
  // "/Start" and yields true; afterwards whether now is before ExpireTime.
  bool IsTournamentActive();
  engine::TimeSpan RemainTimeTournament() const;
  // Whole seconds of the remaining time, the fraction dropped.
  int64_t RemainSeconds() const;
  // Entry tokens plus every milestone's tokens of the running tournament.
  int MaxTokens();

  const Data::TournamentData& Tournament(int index) const;
  const Data::TournamentData& RunningTournament() { return Tournament(CurrentTournament()); }
  std::string GetEventName(int index) const { return Tournament(index).name; }
  std::string EventPersianName() { return RunningTournament().persianName; }
  const Data::Theme& GetTheme(int index) const { return Tournament(index).ThemeObjects; }
  // `tokenRequired` of the current milestone (0 past the list).
  int MilestoneTokenRequired();
  // The first reward of the current milestone, or none.
  const config::Reward* CurrentMilestoneFirstReward();

  // The rank prize of position `index` (rank index + 1): an empty list outside the table.
  config::RewardList GetTournamentRankReward(int index) const;
  // Shown amounts and indexes of a position's first prizes of each kind ("" or -1: none).
  std::string GetTournamentRankCashRewardAmount(int index) const;
  std::string GetTournamentRankDiceRewardAmount(int index) const;
  int GetTournamentRankAlbumRewardSpriteIndex(int index) const;
  int GetTournamentRankPawnRewardTypeIndex(int index) const;
  std::string GetTournamentRankTournamentPremiumRewardTypeIndex(int index) const;
  // All of them at once.
  game::RankPrizes RankPrizes(int index) const;

  // ---- plain access ----
  bool HasOnlineReward() const { return DataJson->HasOnlineReward; }
  std::string& CurrentOnlineTournamentId() { return DataJson->CurrentOnlineTournamentId; }
  std::string& OldOnlineTournamendId() { return DataJson->oldOnlineTournamendId; }
  std::optional<TournamentLeaderboardJsonData::TournamentLeaderboardFinishReward>& FinishReward() {
    return DataJson->FinishReward;
  }
  engine::DateTime& ExpireTime() { return DataJson->ExpireTime; }

  // Keeps HasOnlineReward, FinishReward and oldOnlineTournamendId in step
  // with the unsettled slots (the latest one), and saves the list.
  void SyncPendingPrize();

  engine::DateTime Now() const;
  DataManager& dataManager() { return data_; }

 private:
  const Data::RankReward* RankReward(int index) const;
  DataManager& data_;
};

}  // namespace game

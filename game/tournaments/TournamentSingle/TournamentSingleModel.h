#pragma once
// The single tournament's model: the configuration asset and the saved
// document "TournamentSingleInfo", with the rules of reading them. Every read
// of the running tournament goes through CurrentTournament(), which wraps an
// index stepped past the end of the list to 0 and counts one more round.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/DateTime.h"
#include "game/core/Data/IDataSaveable.h"
#include "game/core/Data/TournamentSingleJsonData.h"
#include "game/core/config/TournamentSingleDataSO.h"
#include "game/rewards/RewardEntity/Reward.h"

namespace game {

class DataManager;

class TournamentSingleModel : public IDataSaveable {
 public:
  using Data = config::TournamentSingleDataSO;

  // Throws std::logic_error "TournamentSingleDataSO is not initialized." when
  // the store has no asset (or one without tournaments).
  explicit TournamentSingleModel(DataManager& dataManager);

  const Data* DataSO = nullptr;
  std::shared_ptr<TournamentSingleJsonData> DataJson;

  // ---- IDataSaveable ----
  void LoadData() override;
  void SaveData() override;
  void CreateData() override;

  // The running index, through the wrap rule.
  int CurrentTournament();
  const Data::TournamentData& Running() { return DataSO->Datas[std::size_t(CurrentTournament())]; }

  // TokenRequired of the current milestone.
  int MilestoneTokenRequired() { return GetMilestoneTokenRequired(DataJson->CurrentMilestone); }
  bool IsLastMilestone() { return DataJson->CurrentMilestone + 1 == TotalMilestones(); }
  int TotalMilestones() { return int(Running().MilestoneDatas.size()); }
  // Every milestone's requirement, less the points on the current one.
  int TotalTokens();
  // The requirements of the milestones already completed, plus the points on
  // the current one.
  int TotalTokensCollected();
  engine::TimeSpan RemainTimeTournament() const;
  int64_t RemainSeconds() const;

  // The milestone's requirement; 0 (logged) outside the list.
  int GetMilestoneTokenRequired(int index);
  // The milestone's rewards; the first milestone's (logged) outside the list.
  const config::RewardList& GetMilestoneRewards(int index);
  // The last milestone that `receiveToken` more points pay for, counting
  // from the current one; -1 when they pay for every milestone left.
  int GetLastClaimableMilestoneIndex(int receiveToken);

  // The big reward's first cash amount, dice and pawn (0, 0, None when absent).
  uint64_t CashBigReward();
  int DiceBigReward();
  config::PawnType PawnBigReward();
  // The first pawn among the milestones' rewards, in order; None when there is none.
  config::PawnType PawnRewardType();
  // The kind and shown amount of the current milestone's first reward; none
  // (logged "No rewards found." or "Unknown reward type: ...") otherwise.
  std::optional<std::pair<RewardItems, std::string>> GetRewardTypeAndAmount();

  engine::DateTime Now() const;
  DataManager& dataManager() { return data_; }

 private:
  DataManager& data_;
};

}  // namespace game

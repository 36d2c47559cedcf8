/*
 * Answers questions about the running tournament by combining the fixed configuration with the
 * saved progress document. The constructor takes both from the data manager, and the configured
 * list must not be empty because everything else indexes into it. Reads of the running tournament
 * pass through CurrentTournament(), which may correct the saved index and round on the way, so
 * even a plain query can change the document. Milestones are paid in list order, and CurrentToken
 * holds only the points on the current one.
 */
#include "game/tournaments/TournamentSingle/TournamentSingleModel.h"

#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/PowerUpReward.h"

namespace game {

TournamentSingleModel::TournamentSingleModel(DataManager& dataManager) : data_(dataManager) {
  DataSO = dataManager.tournamentSingleDataSO;
  // Checked before the saved document is touched. CurrentTournament() falls back to index 0, so an
  // empty list would leave Running() with no element to return.
  if (DataSO == nullptr || DataSO->Datas.empty())
    throw std::logic_error("TournamentSingleDataSO is not initialized.");
  LoadData();
}

void TournamentSingleModel::LoadData() {
  DataJson = data_.TournamentSingleJson;
  if (!DataJson) CreateData();
}

void TournamentSingleModel::SaveData() {
  data_.TournamentSingleJson = DataJson;
}

void TournamentSingleModel::CreateData() {
  DataJson = std::make_shared<TournamentSingleJsonData>();
  SaveData();
}

engine::DateTime TournamentSingleModel::Now() const {
  return data_.Clock().Now();
}

int TournamentSingleModel::CurrentTournament() {
  const int count = int(DataSO->Datas.size());
  // A reference, so the corrections below land in the saved document. With three tournaments,
  // index 3 becomes 0 and adds a round, while 5 or -1 becomes 0 with a warning and no added round.
  int& index = DataJson->CurrentTournament;
  if (index == count) {
    index = 0;
    ++DataJson->CurrentRound;
  } else if (index < 0 || index > count) {
    // Only a document edited by hand or a shorter list gets here.
    engine::Log::Warning("Single tournament index ", index, " is outside the list of ", count,
                         "; the first tournament runs");
    index = 0;
  }
  return index;
}

int TournamentSingleModel::GetMilestoneTokenRequired(int index) {
  const auto& milestones = Running().MilestoneDatas;
  if (index < 0 || index >= int(milestones.size())) {
    engine::Log::Error("Milestone index ", index, " is out of bounds.");
    return 0;
  }
  return milestones[std::size_t(index)].TokenRequired;
}

const config::RewardList& TournamentSingleModel::GetMilestoneRewards(int index) {
  const auto& milestones = Running().MilestoneDatas;
  if (index < 0 || index >= int(milestones.size())) {
    engine::Log::Error("Milestone index ", index, " is out of bounds.");
    // Static because the method returns a reference, which must outlive the call.
    static const config::RewardList kNone;
    return milestones.empty() ? kNone : milestones.front().rewards;
  }
  return milestones[std::size_t(index)].rewards;
}

int TournamentSingleModel::TotalTokens() {
  int sum = 0;
  for (const auto& m : Running().MilestoneDatas) sum += m.TokenRequired;
  return sum - DataJson->CurrentToken;
}

int TournamentSingleModel::TotalTokensCollected() {
  // Every milestone before the current one is completed.
  const auto& milestones = Running().MilestoneDatas;
  int sum = 0;
  // The second bound keeps a saved milestone past the list from reading outside it. For
  // requirements 10, 15 and 30, milestone 2 with 4 points on it gives 10 + 15 + 4 = 29.
  for (int i = 0; i < DataJson->CurrentMilestone && i < int(milestones.size()); ++i)
    sum += milestones[std::size_t(i)].TokenRequired;
  return sum + DataJson->CurrentToken;
}

engine::TimeSpan TournamentSingleModel::RemainTimeTournament() const {
  return DataJson->ExpireTime - Now();
}

// The cast cuts the fraction toward zero, so 0.9 seconds left already reads as 0; well past the
// expiry the result is negative.
int64_t TournamentSingleModel::RemainSeconds() const {
  return int64_t(RemainTimeTournament().TotalSeconds());
}

// Spends a local copy of the points milestone by milestone and leaves the document unchanged. For
// requirements 10, 15 and 30 at milestone 1 with 5 points, receiving 20 gives 25: milestone 1
// takes 15, the remaining 10 cannot pay 30, and the result is 1. An exact match counts as paid.
int TournamentSingleModel::GetLastClaimableMilestoneIndex(int receiveToken) {
  const auto& milestones = Running().MilestoneDatas;
  int points = receiveToken + DataJson->CurrentToken;
  for (int i = std::max(0, DataJson->CurrentMilestone); i < int(milestones.size()); ++i) {
    if (milestones[std::size_t(i)].TokenRequired > points) return i - 1;
    points -= milestones[std::size_t(i)].TokenRequired;
  }
  return -1;
}

// The amount comes from a CashReward built of the three configured fields, not from cashAmount
// alone. Later cash entries in the list are not added.
uint64_t TournamentSingleModel::CashBigReward() {
  for (const config::Reward& reward : Running().BigReward)
    if (const auto* cash = reward.As<config::CashReward>())
      return CashReward(cash->cashAmount, cash->cashRelatedStore, cash->cashPercentage).GetAmount();
  return 0;
}

int TournamentSingleModel::DiceBigReward() {
  for (const config::Reward& reward : Running().BigReward)
    if (const auto* dice = reward.As<config::DiceReward>()) return dice->diceAmount;
  return 0;
}

config::PawnType TournamentSingleModel::PawnBigReward() {
  for (const config::Reward& reward : Running().BigReward)
    if (const auto* pawn = reward.As<config::PawnReward>()) return pawn->pawnType;
  return config::PawnType::None;
}

config::PawnType TournamentSingleModel::PawnRewardType() {
  for (const auto& milestone : Running().MilestoneDatas)
    for (const config::Reward& reward : milestone.rewards)
      if (const auto* pawn = reward.As<config::PawnReward>()) return pawn->pawnType;
  return config::PawnType::None;
}

std::optional<std::pair<RewardItems, std::string>> TournamentSingleModel::GetRewardTypeAndAmount() {
  const config::RewardList& rewards = GetMilestoneRewards(DataJson->CurrentMilestone);
  // Covers both an empty list and a first entry that holds no reward.
  if (rewards.empty() || rewards.front().empty()) {
    engine::Log::Error("No rewards found.");
    return std::nullopt;
  }
  const config::Reward& first = rewards.front();
  if (const auto* cash = first.As<config::CashReward>())
    return std::pair{
        RewardItems::Money,
        CashReward(cash->cashAmount, cash->cashRelatedStore, cash->cashPercentage).ShowAmount()};
  if (const auto* dice = first.As<config::DiceReward>())
    return std::pair{RewardItems::Dice, std::to_string(dice->diceAmount)};
  if (const auto* powerUp = first.As<config::PowerUpReward>())
    return std::pair{RewardItems::PowerUp,
                     PowerUpReward(powerUp->type, powerUp->durationMin).ShowAmount()};
  // For albums and pawns the text is the type's number rather than an amount. The panel's
  // SetMilestoneReward uses such text to look up the picture.
  if (const auto* album = first.As<config::AlbumReward>())
    return std::pair{RewardItems::Album, std::to_string(int(album->albumType))};
  if (const auto* pawn = first.As<config::PawnReward>())
    return std::pair{RewardItems::Pawn, std::to_string(int(pawn->pawnType))};
  engine::Log::Error("Unknown reward type: ", first.KindName());
  return std::nullopt;
}

}  // namespace game

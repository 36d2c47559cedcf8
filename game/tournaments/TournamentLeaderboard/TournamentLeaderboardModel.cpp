/*
 * Holds the daily tournament's document and answers questions about it from the configured
 * tournament data. The constructor takes the configuration, then loads or creates the document and
 * the list of unsettled slots. The document's index selects the tournament, and its milestone
 * index selects the bar and the reward within it. Some questions also change the document:
 * CurrentTournament wraps the index, and IsTournamentActive records the first activation.
 * SyncPendingPrize keeps the document's single pending prize in step with the list.
 */
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardModel.h"

#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/LiveOpsReward.h"
#include "game/rewards/RewardEntity/RewardFactory.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

TournamentLeaderboardModel::TournamentLeaderboardModel(DataManager& dataManager)
    : data_(dataManager) {
  DataSO = dataManager.tournamentLeaderboardDataSO;
  // Refusing an empty list here is what lets Tournament fall back on the first entry without a
  // further check.
  if (DataSO == nullptr || DataSO->tournamentData.empty())
    throw std::logic_error("TournamentLeaderboardDataSO is not initialized.");
  LoadData();
}

void TournamentLeaderboardModel::LoadData() {
  DataJson = data_.TournamentLeaderboardJson;
  if (!DataJson) {
    CreateData();
    SaveData();
  }
  unsettled.Load(data_.Prefs());
  // A pending prize that only the document knows is moved into the list, so it is settled like the
  // others. A list that already has slots takes precedence and is left as it is.
  if (unsettled.empty() && DataJson->HasOnlineReward && DataJson->FinishReward) {
    unsettled.Add({DataJson->oldOnlineTournamendId, *DataJson->FinishReward});
    unsettled.Save(data_.Prefs());
  }
}

// Puts the document back into the DataManager, which matters most after CreateData has made a new
// one.
void TournamentLeaderboardModel::SaveData() {
  data_.TournamentLeaderboardJson = DataJson;
}

void TournamentLeaderboardModel::CreateData() {
  DataJson = std::make_shared<TournamentLeaderboardJsonData>(
      TournamentLeaderboardJsonData::Create(Now(), data_.Rng()));
}

engine::DateTime TournamentLeaderboardModel::Now() const {
  return data_.Clock().Now();
}

// An index equal to the count means the walk has passed the last tournament: with 7 entries, 7
// becomes 0 and the round goes up by one. Any other index out of range, such as 9 or -1, also
// becomes 0 but counts no round. The correction is written into the document, so a second call
// finds a valid index and changes nothing.
int TournamentLeaderboardModel::CurrentTournament() {
  const int count = static_cast<int>(DataSO->tournamentData.size());
  int& index = DataJson->CurrentTournament;
  if (index == count) {
    index = 0;
    ++DataJson->CurrentRound;
  } else if (index < 0 || index > count) {
    // Only a document edited by hand or a shorter list gets here.
    engine::Log::Warning("Daily tournament index ", index, " is outside the list of ", count,
                         "; it starts again from 0");
    index = 0;
  }
  return index;
}

// The very first call marks the document as activated, reports the start and returns true without
// looking at ExpireTime. Every later call only compares the clock with the end, and at the exact
// moment of ExpireTime the slot is already over.
bool TournamentLeaderboardModel::IsTournamentActive() {
  if (!DataJson->IsFirstTimeActivated) {
    DataJson->IsFirstTimeActivated = true;
    const std::string name = RunningTournament().name;
    Vevivediv::SendDesignEvent("LiveOps", "LeaderboardTournament/" + name + "/Start",
                               {{"Duration", RemainSeconds()},
                                {"Score", DataJson->TotalToken},
                                {"Rank", kStartRank},
                                {"MaxTokens", MaxTokens()},
                                {"City", data_.GetCityLevel()}});
    if (GameManager* hub = GameManager::instance(); hub && hub->vevivedivScript)
      hub->vevivedivScript->SendPlayerSnapshot("TournamentLeaderboard/" + name + "/Start");
    return true;
  }
  return Now() < DataJson->ExpireTime;
}

// Zero or negative once the slot has ended.
engine::TimeSpan TournamentLeaderboardModel::RemainTimeTournament() const {
  return DataJson->ExpireTime - Now();
}

int64_t TournamentLeaderboardModel::RemainSeconds() const {
  // Whole seconds only; the division drops the fraction, so 1.9 seconds gives 1.
  return RemainTimeTournament().ticks / engine::TimeSpan::TicksPerSecond;
}

int TournamentLeaderboardModel::MaxTokens() {
  // The entry bar counts too: with an entry minimum of 5 and milestones of 10, 20 and 30 tokens
  // the total is 65.
  int total = kMinimumTokenToEnter;
  for (const auto& milestone : RunningTournament().milestoneData) total += milestone.tokenRequired;
  return total;
}

const TournamentLeaderboardModel::Data::TournamentData& TournamentLeaderboardModel::Tournament(
    int index) const {
  const auto& list = DataSO->tournamentData;
  // An index outside the list gives the first tournament, so the returned reference is valid for
  // any argument.
  if (index < 0 || index >= static_cast<int>(list.size())) return list.front();
  return list[static_cast<std::size_t>(index)];
}

int TournamentLeaderboardModel::MilestoneTokenRequired() {
  const auto& milestones = RunningTournament().milestoneData;
  const int index = DataJson->CurrentMilestone;
  // Callers get 0 when there is no such milestone, so a 0 is not a bar that can be filled.
  if (index < 0 || index >= static_cast<int>(milestones.size())) return 0;
  return milestones[static_cast<std::size_t>(index)].tokenRequired;
}

// Points into the configured data, so the caller must not free it. Null means that the milestone
// index is out of range or that the milestone has no rewards.
const config::Reward* TournamentLeaderboardModel::CurrentMilestoneFirstReward() {
  const auto& milestones = RunningTournament().milestoneData;
  const int index = DataJson->CurrentMilestone;
  if (index < 0 || index >= static_cast<int>(milestones.size())) return nullptr;
  const auto& rewards = milestones[static_cast<std::size_t>(index)].rewards;
  return rewards.empty() ? nullptr : &rewards.front();
}

// The index counts from 0, so a table of 10 rows covers 0 to 9. Ranks beyond the table have no
// prize and give null, which the callers below turn into an empty result.
const TournamentLeaderboardModel::Data::RankReward* TournamentLeaderboardModel::RankReward(
    int index) const {
  const auto& table = DataSO->baseTournamentData.rankRewards;
  if (index < 0 || index >= static_cast<int>(table.size())) return nullptr;
  return &table[static_cast<std::size_t>(index)];
}

config::RewardList TournamentLeaderboardModel::GetTournamentRankReward(int index) const {
  const auto* rank = RankReward(index);
  return rank ? rank->rewards : config::RewardList{};
}

game::RankPrizes TournamentLeaderboardModel::RankPrizes(int index) const {
  const auto* rank = RankReward(index);
  // A rank without a prize is passed on as null, so RankPrizesOf decides what such a rank shows.
  return RankPrizesOf(rank ? &rank->rewards : nullptr);
}

// This and the four getters after it each work out the full RankPrizes and return one field; a
// caller that needs several does better to call RankPrizes once.
std::string TournamentLeaderboardModel::GetTournamentRankCashRewardAmount(int index) const {
  return RankPrizes(index).cash;
}

std::string TournamentLeaderboardModel::GetTournamentRankDiceRewardAmount(int index) const {
  return RankPrizes(index).dice;
}

int TournamentLeaderboardModel::GetTournamentRankAlbumRewardSpriteIndex(int index) const {
  return RankPrizes(index).album;
}

int TournamentLeaderboardModel::GetTournamentRankPawnRewardTypeIndex(int index) const {
  return RankPrizes(index).pawn;
}

std::string TournamentLeaderboardModel::GetTournamentRankTournamentPremiumRewardTypeIndex(
    int index) const {
  return RankPrizes(index).premium;
}

// Copies the list's last slot into the document's single pending prize, or clears that prize when
// the list is empty, then saves the list. It has to run after each change to the list: otherwise
// LoadData could find an empty list beside a prize still marked as pending and add it again.
void TournamentLeaderboardModel::SyncPendingPrize() {
  TournamentLeaderboardJsonData& doc = *DataJson;
  doc.HasOnlineReward = !unsettled.empty();
  if (unsettled.empty()) {
    doc.oldOnlineTournamendId.clear();
    doc.FinishReward.reset();
  } else {
    doc.oldOnlineTournamendId = unsettled.slots.back().tournamentId;
    doc.FinishReward = unsettled.slots.back().finishReward;
  }
  unsettled.Save(data_.Prefs());
}

}  // namespace game

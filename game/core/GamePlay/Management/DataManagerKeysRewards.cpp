// Reward, survey, event and album keys with rules of their own: counters that
// add, keys built from a number, and the roll-match dice drawn at first read.

#include "engine/core/Log.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/DataManagerKeysStore.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {
constexpr const char* kDailyRewardMonthlyPoint = "DailyRewardMonthlyPoint";
constexpr const char* kAlbumCardsCollectedCount = "AlbumCardsCollectedCount";
constexpr const char* kPendingRewards = "PendingRewards";
constexpr const char* kPendingRewardsCorrupt = "PendingRewards.corrupt";
}  // namespace

void DataManager::SetDailyRewardMonthlyPoint(int receivePoint) {
  prefkeys::AddTo(Prefs(), kDailyRewardMonthlyPoint, receivePoint);
}

void DataManager::ResetDailyRewardMonthlyPoint() {
  Prefs().SetInt(kDailyRewardMonthlyPoint, 0);
}

int DataManager::GetFinishedSurvey(int surveyNumber) {
  return Prefs().GetInt(prefkeys::FinishedSurveyKey(surveyNumber), 0);
}

void DataManager::SetFinishedSurvey(int surveyNumber, int value) {
  Prefs().SetInt(prefkeys::FinishedSurveyKey(surveyNumber), value);
}

int DataManager::GetRollMatchDice(int number) {
  const std::string key = prefkeys::RollMatchNumberKey(number);
  if (auto stored = prefkeys::ReadStoredInt(Prefs(), key)) return *stored;
  // A die face: 1 to 6.
  const int diceNumber = Rng().Range(1, 7);
  SetRollMatchDice(number, diceNumber);
  return diceNumber;
}

void DataManager::SetRollMatchDice(int number, int diceNumber) {
  Prefs().SetInt(prefkeys::RollMatchNumberKey(number), diceNumber);
}

void DataManager::DeleteRollMatchDice(int number) {
  Prefs().DeleteKey(prefkeys::RollMatchNumberKey(number));
}

void DataManager::SetAlbumCardsCollectedCount(int countAdded) {
  prefkeys::AddTo(Prefs(), kAlbumCardsCollectedCount, countAdded);
}

PendingRewardsJsonData DataManager::GetPendingRewards() {
  platform::PlayerPrefs& prefs = Prefs();
  const auto text = prefkeys::ReadStoredText(prefs, kPendingRewards);
  if (!text) return {};
  std::string error;
  if (auto pending = platform::json::Parse<PendingRewardsJsonData>(*text, &error)) return *pending;
  // Kept for inspection; the list starts over, so nothing is paid twice.
  engine::Log::Error("The pending rewards do not parse (", error, "); they are kept as ",
                     kPendingRewardsCorrupt, " and the list is empty");
  prefs.SetString(kPendingRewardsCorrupt, *text);
  prefs.DeleteKey(kPendingRewards);
  return {};
}

void DataManager::SetPendingRewards(const PendingRewardsJsonData& pending) {
  // Kept when empty too: set ids are never used twice.
  Prefs().SetString(kPendingRewards, platform::json::ToText(pending));
}

}  // namespace game

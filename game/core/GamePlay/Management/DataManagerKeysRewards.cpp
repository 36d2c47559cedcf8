// Reward, survey, event and album keys with rules of their own: counters that
// add, keys built from a number, and the roll-match dice drawn at first read.

#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/DataManagerKeysStore.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {
constexpr const char* kDailyRewardMonthlyPoint = "DailyRewardMonthlyPoint";
constexpr const char* kAlbumCardsCollectedCount = "AlbumCardsCollectedCount";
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

}  // namespace game

// Reward, survey, event and album keys with rules of their own: counters that
// add, keys built from a number, and the roll-match dice drawn at first read.

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string>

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
constexpr const char* kPendingRewardSet = "PendingRewardSet.";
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

namespace {

std::string SetKey(int id) {
  return kPendingRewardSet + std::to_string(id);
}

// The set id a key names; nothing for a key that is not a set's.
std::optional<int> SetIdOf(const std::string& key) {
  const std::string digits = key.substr(std::string(kPendingRewardSet).size());
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  int id = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return id;
}

// "PendingRewards" as saved; nothing while missing or when it does not parse
// (then it is kept aside and removed).
std::optional<PendingRewardsJsonData> ReadListHead(platform::PlayerPrefs& prefs) {
  const auto text = prefkeys::ReadStoredText(prefs, kPendingRewards);
  if (!text) return std::nullopt;
  std::string error;
  if (auto head = platform::json::Parse<PendingRewardsJsonData>(*text, &error)) return head;
  // Kept for inspection; its sets are dropped, so nothing is paid twice.
  engine::Log::Error("The pending rewards do not parse (", error, "); they are kept as ",
                     kPendingRewardsCorrupt, " and the list is empty");
  prefs.SetString(kPendingRewardsCorrupt, *text);
  prefs.DeleteKey(kPendingRewards);
  return std::nullopt;
}

// Moves the sets an older save lists in "PendingRewards" to their own keys.
void MoveListedSets(platform::PlayerPrefs& prefs) {
  auto head = ReadListHead(prefs);
  if (!head || head->Sets.empty()) return;
  for (const PendingRewardSet& set : head->Sets)
    prefs.SetString(SetKey(set.Id), platform::json::ToText(set));
  head->Sets.clear();
  prefs.SetString(kPendingRewards, platform::json::ToText(*head));
}

}  // namespace

PendingRewardsJsonData DataManager::GetPendingRewards() {
  platform::PlayerPrefs& prefs = Prefs();
  MoveListedSets(prefs);
  PendingRewardsJsonData all;
  if (auto head = ReadListHead(prefs)) all.NextId = head->NextId;
  for (const std::string& key : prefs.KeysWithPrefix(kPendingRewardSet)) {
    if (const auto id = SetIdOf(key))
      if (auto set = GetPendingRewardSet(*id)) all.Sets.push_back(std::move(*set));
  }
  std::sort(all.Sets.begin(), all.Sets.end(),
            [](const PendingRewardSet& a, const PendingRewardSet& b) { return a.Id < b.Id; });
  return all;
}

std::optional<PendingRewardSet> DataManager::GetPendingRewardSet(int id) {
  platform::PlayerPrefs& prefs = Prefs();
  MoveListedSets(prefs);
  const std::string key = SetKey(id);
  const auto text = prefkeys::ReadStoredText(prefs, key);
  if (!text) return std::nullopt;
  std::string error;
  auto set = platform::json::Parse<PendingRewardSet>(*text, &error);
  if (set && set->Id == id) return set;
  const std::string aside = std::string(kPendingRewardsCorrupt) + "." + std::to_string(id);
  engine::Log::Error("The pending reward set ", id, " does not parse (",
                     set ? "its id differs" : error, "); it is kept as ", aside, " and dropped");
  prefs.SetString(aside, *text);
  prefs.DeleteKey(key);
  return std::nullopt;
}

void DataManager::SetPendingRewardSet(const PendingRewardSet& set) {
  platform::PlayerPrefs& prefs = Prefs();
  MoveListedSets(prefs);
  prefs.SetString(SetKey(set.Id), platform::json::ToText(set));
}

void DataManager::DeletePendingRewardSet(int id) {
  platform::PlayerPrefs& prefs = Prefs();
  MoveListedSets(prefs);
  prefs.DeleteKey(SetKey(id));
}

int DataManager::TakePendingRewardSetId() {
  platform::PlayerPrefs& prefs = Prefs();
  MoveListedSets(prefs);
  PendingRewardsJsonData head;
  if (auto saved = ReadListHead(prefs)) {
    head.NextId = saved->NextId;
  } else {
    // No head (or a broken one): past every set still saved.
    for (const std::string& key : prefs.KeysWithPrefix(kPendingRewardSet))
      if (const auto id = SetIdOf(key))
        head.NextId = std::max(head.NextId, *id == std::numeric_limits<int>::max() ? *id : *id + 1);
  }
  int id = std::max(1, head.NextId);
  if (id == std::numeric_limits<int>::max()) {
    // The ids ran out at the top: the lowest one no pending set holds.
    engine::Log::Warning("Pending rewards: the next set id is at its limit; ids start over");
    id = 1;
    while (prefs.HasKey(SetKey(id))) ++id;
  }
  head.NextId = id + 1;
  prefs.SetString(kPendingRewards, platform::json::ToText(head));
  return id;
}

}  // namespace game

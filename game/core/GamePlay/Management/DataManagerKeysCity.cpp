// City and raid keys: the per-city building caches, the raid rivals and the
// heist-bank and mega-heist draws, each stored when first drawn.

#include "engine/core/Log.h"
#include "game/core/Features/Social/IFriendsController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/DataManagerKeysStore.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/HeistDataSO.h"
#include "game/core/config/MegaHeistDataSO.h"
#include "game/core/config/RivalsDataSO.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {
constexpr const char* kShutdownRivalIndex = "ShutdownRivalIndex";
constexpr const char* kShutdownRealFriendId = "ShutdownRealFriendId";
constexpr float kShutdownFriendChance = 0.4f;
constexpr const char* kHeistRivalIndex = "HeistRivalIndex";
constexpr const char* kHeistRealFriendId = "HeistRealFriendId";
constexpr float kHeistFriendChance = 0.6f;
constexpr const char* kHeistBankDataIndex = "HeistBankDataIndex";
constexpr const char* kMegaHeistMulti = "MegaHeistMulti";
constexpr const char* kMegaHeistActivationCount = "MegaHeistActivationCount";
// The rival index that stands for a real friend.
constexpr int kRealFriendRival = -1;

// Empties a one-city cache when `city` is not the city it holds.
void SwitchCity(std::unordered_map<std::string, int>& cache, std::string& cachedCity,
                const std::string& city) {
  if (city == cachedCity) return;
  cache.clear();
  cachedCity = city;
}

int ReadThroughCache(platform::PlayerPrefs& prefs, std::unordered_map<std::string, int>& cache,
                     const std::string& key) {
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  const int value = prefs.GetInt(key, 0);
  cache[key] = value;
  return value;
}

}  // namespace

// ---- Buildings -----------------------------------------------------------------
// The caches hold one city at a time, keyed by the full key, so an entry a
// setter writes for another city can never be mistaken for one of this city.

int DataManager::GetBuildingLevel(const std::string& cityName, const std::string& buildingName) {
  SwitchCity(cachedBuildingLevels, currentCity, cityName);
  return ReadThroughCache(Prefs(), cachedBuildingLevels,
                          prefkeys::BuildingKey(cityName, buildingName, prefkeys::kLevelSuffix));
}

void DataManager::SetBuildingLevel(const std::string& cityName, const std::string& buildingName,
                                   int currentLevel) {
  const std::string key = prefkeys::BuildingKey(cityName, buildingName, prefkeys::kLevelSuffix);
  Prefs().SetInt(key, currentLevel);
  cachedBuildingLevels[key] = currentLevel;
}

int DataManager::GetBuildingDamaged(const std::string& cityName, const std::string& buildingName) {
  SwitchCity(cachedBuildingDamaged, currentCityBuildingDamaged, cityName);
  return ReadThroughCache(Prefs(), cachedBuildingDamaged,
                          prefkeys::BuildingKey(cityName, buildingName, prefkeys::kDamagedSuffix));
}

void DataManager::SetBuildingDamaged(const std::string& cityName, const std::string& buildingName) {
  const std::string key = prefkeys::BuildingKey(cityName, buildingName, prefkeys::kDamagedSuffix);
  Prefs().SetInt(key, 1);
  cachedBuildingDamaged[key] = 1;
}

void DataManager::DeleteBuildingDamaged(const std::string& cityName,
                                        const std::string& buildingName) {
  const std::string key = prefkeys::BuildingKey(cityName, buildingName, prefkeys::kDamagedSuffix);
  Prefs().DeleteKey(key);
  cachedBuildingDamaged.erase(key);
}

int DataManager::GetDamagedBuildingRivalIndex(const std::string& cityName,
                                              const std::string& buildingName) {
  return Prefs().GetInt(prefkeys::BuildingKey(cityName, buildingName, prefkeys::kRivalIndexSuffix),
                        -1);
}

void DataManager::SetDamagedBuildingRivalIndex(const std::string& cityName,
                                               const std::string& buildingName, int rivalIndex) {
  Prefs().SetInt(prefkeys::BuildingKey(cityName, buildingName, prefkeys::kRivalIndexSuffix),
                 rivalIndex);
}

void DataManager::DeleteDamagedBuildingRivalIndex(const std::string& cityName,
                                                  const std::string& buildingName) {
  Prefs().DeleteKey(prefkeys::BuildingKey(cityName, buildingName, prefkeys::kRivalIndexSuffix));
}

// ---- Raid rivals ---------------------------------------------------------------

namespace {

// The friends of the live gameplay scene's hub; outside one, nobody (no
// friends, and a friend's id is not found).
IFriendsController& Friends() {
  static IFriendsController nobody;
  GameManager* hub = GameManager::instance();
  return hub != nullptr && hub->friendsController != nullptr ? *hub->friendsController : nobody;
}

int RivalCount(const config::RivalsDataSO* rivals) {
  return rivals != nullptr ? static_cast<int>(rivals->rivalInfos.size()) : 0;
}

// Entry `index` of the rivals table. An index outside the table (a table that
// a newer build shortened) falls back to rival 0.
DataManager::RaidRivalInfo RivalAt(const config::RivalsDataSO* rivals, int index) {
  const int count = RivalCount(rivals);
  if (count == 0) {
    engine::Log::Error("No rivals configured; the raid rival has no name");
    return {};
  }
  if (index < 0 || index >= count) {
    engine::Log::Warning("Rival index ", index, " is outside the rivals table (", count,
                         " rivals); rival 0 stands in");
    index = 0;
  }
  const auto& rival = rivals->rivalInfos[static_cast<std::size_t>(index)];
  return {rival.persianName, rival.profileSprite};
}

// The real friend with that id; rival 0 when the friend is no longer found.
DataManager::RaidRivalInfo RealFriendOrFirstRival(const config::RivalsDataSO* rivals,
                                                  const std::string& friendId) {
  auto [name, picture] = Friends().GetRealFriendData(friendId);
  if (picture.Empty()) return RivalAt(rivals, 0);
  return {name, picture.spriteKey, picture.pictureName};
}

// The rival of one raid kind: the one its keys hold, else a new draw (a friend
// with the given chance) that is stored.
DataManager::RaidRivalInfo ReadOrDrawRival(DataManager& data, const char* rivalIndexKey,
                                           const char* realFriendIdKey, float friendChance) {
  if (auto stored = prefkeys::ReadStoredInt(data.Prefs(), rivalIndexKey)) {
    if (*stored == kRealFriendRival) {
      return RealFriendOrFirstRival(data.rivalsDataSO, data.Prefs().GetString(realFriendIdKey, ""));
    }
    return RivalAt(data.rivalsDataSO, *stored);
  }
  return data.GenerateShutdownHeistRival(rivalIndexKey, realFriendIdKey, friendChance);
}

void DeleteRival(platform::PlayerPrefs& prefs, const char* rivalIndexKey,
                 const char* realFriendIdKey) {
  prefs.DeleteKey(rivalIndexKey);
  prefs.DeleteKey(realFriendIdKey);
}

}  // namespace

DataManager::RaidRivalInfo DataManager::GetShutdownRivalInfo() {
  return ReadOrDrawRival(*this, kShutdownRivalIndex, kShutdownRealFriendId, kShutdownFriendChance);
}

DataManager::RaidRivalInfo DataManager::GetHeistRivalInfo() {
  return ReadOrDrawRival(*this, kHeistRivalIndex, kHeistRealFriendId, kHeistFriendChance);
}

void DataManager::DeleteShutdownRivalIndex() {
  DeleteRival(Prefs(), kShutdownRivalIndex, kShutdownRealFriendId);
}

void DataManager::DeleteHeistRivalIndex() {
  DeleteRival(Prefs(), kHeistRivalIndex, kHeistRealFriendId);
}

DataManager::RaidRivalInfo DataManager::GenerateShutdownHeistRival(
    const std::string& rivalIndexKey, const std::string& realFriendIdKey, float chance) {
  IFriendsController& friends = Friends();
  // A friend with the given chance, when the player has any.
  if (friends.HasAnyFriend() && Rng().Value() <= chance) {
    auto [rivalIndex, userId] = friends.GetRandomFriend();
    Prefs().SetInt(rivalIndexKey, rivalIndex);
    if (rivalIndex == kRealFriendRival) {
      Prefs().SetString(realFriendIdKey, userId);
      return RealFriendOrFirstRival(rivalsDataSO, userId);
    }
    // A bot friend stands for the rival of its index.
    return RivalAt(rivalsDataSO, rivalIndex);
  }
  const int count = RivalCount(rivalsDataSO);
  if (count == 0) return RivalAt(rivalsDataSO, 0);  // logs; nothing to keep
  const int rivalIndex = Rng().Range(0, count);
  Prefs().SetInt(rivalIndexKey, rivalIndex);
  return RivalAt(rivalsDataSO, rivalIndex);
}

// ---- Heist bank and mega-heist multiplier ----------------------------------------

int DataManager::GetHeistBankIndex() {
  if (auto stored = prefkeys::ReadStoredInt(Prefs(), kHeistBankDataIndex)) return *stored;
  const int index = GenerateHeistBankIndex();
  Prefs().SetInt(kHeistBankDataIndex, index);
  return index;
}

void DataManager::DeleteHeistBankIndex() {
  Prefs().DeleteKey(kHeistBankDataIndex);
}

int DataManager::GenerateHeistBankIndex() {
  const int city = GetCityLevel();
  if (heistDataSO == nullptr || city < 0 ||
      city >= static_cast<int>(heistDataSO->cityHeistData.size())) {
    engine::Log::Error("No heist banks configured for city ", city, "; bank 0 is used");
    return 0;
  }
  std::vector<float> chances;
  for (const auto& bank : heistDataSO->cityHeistData[static_cast<std::size_t>(city)].BankHeist) {
    chances.push_back(bank.HeistChancePercentage);
  }
  const float r = Rng().Value();
  return static_cast<int>(
      prefkeys::PickByRunningShare(chances, r, /*inclusive=*/false).value_or(0));
}

int DataManager::GetMegaHeistMulti() {
  if (auto stored = prefkeys::ReadStoredInt(Prefs(), kMegaHeistMulti)) return *stored;
  const int multi = GenerateMegaHeistMulti();
  Prefs().SetInt(kMegaHeistMulti, multi);
  return multi;
}

void DataManager::DeleteMegaHeistMulti() {
  Prefs().DeleteKey(kMegaHeistMulti);
}

int DataManager::GenerateMegaHeistMulti() {
  const int city = GetCityLevel();
  if (megaHeistDataSO == nullptr || city < 0 ||
      city >= static_cast<int>(megaHeistDataSO->cityMegaHeistData.size())) {
    engine::Log::Error("No mega-heist multipliers configured for city ", city, "; 1 is used");
    return 1;
  }
  const auto& entries =
      megaHeistDataSO->cityMegaHeistData[static_cast<std::size_t>(city)].megaMultiplierDatas;
  std::vector<float> chances;
  for (const auto& entry : entries) chances.push_back(entry.goldChancePercentage);
  const float r = Rng().Value();
  auto picked = prefkeys::PickByRunningShare(chances, r, /*inclusive=*/true);
  return picked ? entries[*picked].goldMulti : 1;
}

void DataManager::IncrementMegaHeistActivationCount() {
  prefkeys::AddTo(Prefs(), kMegaHeistActivationCount, 1);
}

}  // namespace game

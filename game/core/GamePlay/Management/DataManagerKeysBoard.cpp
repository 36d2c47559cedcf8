// Board keys built from parts, the list-valued keys and the one tutorial flag
// that reads as a bool.

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/DataManagerKeysStore.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {
// Reads and writes board values in the preferences, with tile lists also kept parsed in
// cachedTileIndexes under their preference key. The shielded tiles use the same list methods with
// a fixed key, so they share that cache. A list key written without SetTilesIndex keeps returning
// its cached list until ClearValueCaches runs.
constexpr const char* kShieldedTilesIndex = "ShieldedTilesIndex";
constexpr const char* kSeeGameMultiplierTutorial = "SeeGameMultiplierTutorial";
}  // namespace

int DataManager::GetColorTileLevel(int color, int index) {
  return Prefs().GetInt(prefkeys::ColorTileKey(color, index), 0);
}

void DataManager::SetColorTileLevel(int color, int index, int tileLevel) {
  Prefs().SetInt(prefkeys::ColorTileKey(color, index), tileLevel);
}

std::vector<int> DataManager::GetTilesIndex(const std::string& key) {
  if (auto cached = cachedTileIndexes.find(key); cached != cachedTileIndexes.end()) {
    return cached->second;
  }
  const std::string text = Prefs().GetString(key, "");
  if (text.empty()) return {};
  auto tiles = prefkeys::SplitTiles(text);
  if (!tiles) {
    engine::Log::Warning("Preference ", key, " holds no tile list (\"", text,
                         "\"); it reads as empty");
    // Not cached, so the text is parsed and the warning logged again at each read.
    return {};
  }
  cachedTileIndexes[key] = *tiles;
  return *tiles;
}

void DataManager::SetTilesIndex(const std::string& key, const std::vector<int>& tilesIndex) {
  if (tilesIndex.empty()) {
    // An empty list is stored as no key, which reads back as empty; the cache entry must go too,
    // or the old list would still be returned.
    Prefs().DeleteKey(key);
    cachedTileIndexes.erase(key);
    return;
  }
  Prefs().SetString(key, prefkeys::JoinTiles(tilesIndex));
  cachedTileIndexes[key] = tilesIndex;
}

std::vector<int> DataManager::GetShieldedTilesIndex() {
  return GetTilesIndex(kShieldedTilesIndex);
}

void DataManager::SetShieldedTilesIndex(const std::vector<int>& tilesIndex) {
  SetTilesIndex(kShieldedTilesIndex, tilesIndex);
}

bool DataManager::GetSeeGameMultiplierTutorial() {
  // A missing key or a value other than 1 reads as false.
  return Prefs().GetInt(kSeeGameMultiplierTutorial, 0) == 1;
}

void DataManager::SetSeeGameMultiplierTutorial() {
  Prefs().SetInt(kSeeGameMultiplierTutorial, 1);
}

}  // namespace game

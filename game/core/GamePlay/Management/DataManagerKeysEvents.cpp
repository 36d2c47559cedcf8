// The live-ops events' keys that the generated accessors do not cover.

#include <string>

#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/DataManagerKeysStore.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {

constexpr const char* kLandmarkRushTotalCash = "LandmarkRushTotalCashRewardAmount";

}  // namespace

// Accepts two stored forms of the key: decimal text, as the setter writes it, or an integer. Text
// that does not parse gives 0.
uint64_t DataManager::GetLandmarkRushTotalCashRewardAmount() {
  platform::PlayerPrefs& prefs = Prefs();
  if (auto text = prefkeys::ReadStoredText(prefs, kLandmarkRushTotalCash)) {
    if (auto amount = prefkeys::ParseUnsigned64(*text)) return *amount;
    return 0;
  }
  // Casting -1 to uint64_t would give 18446744073709551615, so a negative integer gives 0.
  if (auto old = prefkeys::ReadStoredInt(prefs, kLandmarkRushTotalCash))
    return *old > 0 ? uint64_t(*old) : 0;
  return 0;
}

void DataManager::SetLandmarkRushTotalCashRewardAmount(uint64_t amount) {
  // Text keeps amounts above the 32-bit integer range.
  Prefs().SetString(kLandmarkRushTotalCash, std::to_string(amount));
}

}  // namespace game

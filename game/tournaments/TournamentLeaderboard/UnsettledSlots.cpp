/*
 * Keeps the list of unsettled slots and moves it to and from the preferences as JSON text. Load
 * replaces the list in memory, Add and Remove change only that copy, and Save must follow for a
 * change to last.
 */
#include "game/tournaments/TournamentLeaderboard/UnsettledSlots.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

void UnsettledSlots::Add(UnsettledSlot slot) {
  // Slots without a backend id cannot be told apart, so they are appended and do not replace one
  // another.
  if (!slot.tournamentId.empty()) {
    auto same = std::find_if(slots.begin(), slots.end(), [&](const UnsettledSlot& s) {
      return s.tournamentId == slot.tournamentId;
    });
    // The new slot takes the old one's position, so the order does not change.
    if (same != slots.end()) {
      *same = std::move(slot);
      return;
    }
  }
  slots.push_back(std::move(slot));
}

bool UnsettledSlots::Remove(const std::string& tournamentId) {
  auto it = std::find_if(slots.begin(), slots.end(),
                         [&](const UnsettledSlot& s) { return s.tournamentId == tournamentId; });
  if (it == slots.end()) return false;
  slots.erase(it);
  return true;
}

void UnsettledSlots::Load(platform::PlayerPrefs& prefs) {
  slots.clear();
  const std::string text = prefs.GetString(kPrefsKey, "");
  if (text.empty()) return;
  std::string error;
  auto read = platform::json::Parse<std::vector<UnsettledSlot>>(text, &error);
  if (!read) {
    engine::Log::Error("The unsettled tournament slots do not read (", error,
                       "); they are dropped");
    return;
  }
  slots = std::move(*read);
}

void UnsettledSlots::Save(platform::PlayerPrefs& prefs) const {
  // An empty list has no key, which Load reads back as empty.
  if (slots.empty()) {
    prefs.DeleteKey(kPrefsKey);
    return;
  }
  prefs.SetString(kPrefsKey, platform::json::ToText(slots));
}

}  // namespace game

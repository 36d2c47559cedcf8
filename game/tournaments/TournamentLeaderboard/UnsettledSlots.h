#pragma once
// The finished daily-tournament slots the player had entered whose prize is
// not settled yet, oldest first: each waits for its standing to be fetched
// and its prize claimed (or for the backend to say the tournament is gone).
// One backend tournament is one slot, whatever number of local slots were
// bound to it. Kept in the preferences store as JSON text
// ("TournamentLeaderboardUnsettledSlots"), so it is committed together with
// the document and the reward panel's pending list.

#include <string>
#include <vector>

#include "game/core/Data/TournamentLeaderboardJsonData.h"
#include "platform/json/Json.h"

namespace platform {
class PlayerPrefs;
}

namespace game {

struct UnsettledSlot {
  // The backend id the slot was bound to ("" when it never was).
  std::string tournamentId;
  TournamentLeaderboardJsonData::TournamentLeaderboardFinishReward finishReward;

  bool operator==(const UnsettledSlot&) const = default;
};
PLATFORM_JSON_RECORD(UnsettledSlot, tournamentId, finishReward)

class UnsettledSlots {
 public:
  static constexpr const char* kPrefsKey = "TournamentLeaderboardUnsettledSlots";

  std::vector<UnsettledSlot> slots;

  bool empty() const { return slots.empty(); }
  // Adds a finished slot; one with the same (non-empty) backend id takes its place.
  void Add(UnsettledSlot slot);
  // Forgets the slot of that backend id; false when none is listed.
  bool Remove(const std::string& tournamentId);

  // A list that does not read is logged and read as empty.
  void Load(platform::PlayerPrefs& prefs);
  void Save(platform::PlayerPrefs& prefs) const;
};

}  // namespace game

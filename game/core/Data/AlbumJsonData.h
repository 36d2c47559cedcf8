#pragma once
// The "AlbumInfo" document: the sticker album in play and the player's cards.

#include <vector>

#include "engine/core/DateTime.h"
#include "platform/json/Json.h"

namespace game {

struct AlbumJsonData {
  struct AlbumCardModelInfo {
    int SetIndex = 0;
    int CardIndex = 0;
    // Copies owned; an entry exists only while it is at least 1.
    int Count = 0;

    AlbumCardModelInfo() = default;
    AlbumCardModelInfo(int setIndex, int cardIndex, int count)
        : SetIndex(setIndex), CardIndex(cardIndex), Count(count) {}

    bool operator==(const AlbumCardModelInfo&) const = default;
  };

  struct AlbumSetModelInfo {
    std::vector<AlbumCardModelInfo> SetCards;
    int SetIndex = 0;
    // The set's completion reward has been granted since the album (or its
    // last completion) began.
    bool RewardClaimed = false;

    AlbumSetModelInfo() = default;
    explicit AlbumSetModelInfo(int setIndex) : SetIndex(setIndex) {}

    bool operator==(const AlbumSetModelInfo&) const = default;
  };

  bool IsAlbumActive = false;
  // The "End" event of the current album has been sent.
  bool EndEventSent = false;
  int AlbumFinishCount = 0;
  int CurrentAlbumIndex = 0;
  // Version of the document's rules.
  int AlbumVersion = 1;
  // Local time when the current album ends; the minimum date at first.
  engine::DateTime AlbumFinishTime;
  std::vector<AlbumSetModelInfo> PlayerSets;

  bool operator==(const AlbumJsonData&) const = default;
};

PLATFORM_JSON_RECORD(AlbumJsonData::AlbumCardModelInfo, SetIndex, CardIndex, Count)
PLATFORM_JSON_RECORD(AlbumJsonData::AlbumSetModelInfo, SetCards, SetIndex, RewardClaimed)
PLATFORM_JSON_RECORD(AlbumJsonData, IsAlbumActive, EndEventSent, AlbumFinishCount,
                     CurrentAlbumIndex, AlbumVersion, AlbumFinishTime, PlayerSets)

}  // namespace game

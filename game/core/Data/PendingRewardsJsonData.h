#pragma once
// The reward sets handed to the reward panel and not yet paid in full, kept in
// the preferences store under "PendingRewards" (DataManager::GetPendingRewards).
// A set is written when a feature hands it over, loses each item in the same
// save that grants it, and is gone once its last item is paid; a set still
// listed at the next start is shown again.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace game {

// One panel item. `ItemType` names the item kind ("Money", "Dice", "Powerup",
// "QuickWinToken", "LiveOps", "AlbumPack", "PawnLocked"); only the fields of
// that kind are read. Enumerations are stored as their values.
struct PendingRewardItem {
  int Id = 0;  // unique within its set
  std::string ItemType;
  uint64_t CashAmount = 0;
  int CashRelatedStore = 0;
  float CashPercentage = 0;
  int DiceAmount = 0;
  int PowerUpType = 0;
  int DurationMin = 0;
  int AlbumType = 0;
  int PawnType = 0;
  int LiveOpsAmount = 0;
  int LiveOpsRewardType = 0;
  int TokenAmount = 0;

  bool operator==(const PendingRewardItem&) const = default;
};

// The header the set was shown with: "Empty", "Default", "Custom",
// "CustomWithText", "Album" or "Set", with the sprites and text it names.
struct PendingRewardHeader {
  std::string Kind = "Empty";
  std::string Sprite;
  std::string Logo;
  std::string Text;

  bool operator==(const PendingRewardHeader&) const = default;
};

struct PendingRewardSet {
  int Id = 0;
  std::string Reason;
  int Style = 0;  // the panel's presentation style
  bool ExtraParticle = false;
  PendingRewardHeader Header;
  std::vector<PendingRewardItem> Items;

  bool operator==(const PendingRewardSet&) const = default;
};

struct PendingRewardsJsonData {
  // The id the next set gets; ids are never reused.
  int NextId = 1;
  std::vector<PendingRewardSet> Sets;

  bool operator==(const PendingRewardsJsonData&) const = default;
};

PLATFORM_JSON_RECORD(PendingRewardItem, Id, ItemType, CashAmount, CashRelatedStore, CashPercentage,
                     DiceAmount, PowerUpType, DurationMin, AlbumType, PawnType, LiveOpsAmount,
                     LiveOpsRewardType, TokenAmount)
PLATFORM_JSON_RECORD(PendingRewardHeader, Kind, Sprite, Logo, Text)
PLATFORM_JSON_RECORD(PendingRewardSet, Id, Reason, Style, ExtraParticle, Header, Items)
PLATFORM_JSON_RECORD(PendingRewardsJsonData, NextId, Sets)

}  // namespace game

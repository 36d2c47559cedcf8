#pragma once
// The saved reward sets not yet paid in full (each under a key of its own in
// the player state store, so a change costs the same however many there
// are), and the translation between panel items
// and their saved records. The reward panel adds a set when a feature hands
// it over, removes each item the moment it is granted and the set when it
// closes; every change is committed with the grant that goes with it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Data/PendingRewardsJsonData.h"

namespace game {

// The panel's styles (game/core/Features/Reward/RewardStyle.h): declared
// here, so only the files that name a style include the list.
enum class RewardStyle : int32_t;
class DataManager;
class IRewardManagerItemType;
class RewardHeaderConfig;

class PendingRewardList {
 public:
  using ItemPtr = std::shared_ptr<IRewardManagerItemType>;

  // A set as saved: its id (0 when nothing of it could be saved) and, per item
  // (in the given order), the item's id in the set (0 for an item that has no
  // saved form).
  struct Added {
    int setId = 0;
    std::vector<int> itemIds;
  };
  Added AddSet(const std::string& reason, RewardStyle style, bool extraParticle,
               const RewardHeaderConfig* header, const std::vector<ItemPtr>& items);
  // Forgets an item; the set goes with its last item. False when not listed.
  bool RemoveItem(int setId, int itemId);
  bool RemoveSet(int setId);
  // The set's items still listed.
  int ItemCount(int setId);
  std::vector<PendingRewardSet> Sets();
  // Writes every change so far, with whatever else is pending, as one step.
  void Commit();

  // The saved form of an item; nothing for a kind that has none.
  static std::optional<PendingRewardItem> Describe(const IRewardManagerItemType& item);
  // The item a record describes; nothing (logged) for an unknown kind.
  static ItemPtr Rebuild(const PendingRewardItem& record);
  static PendingRewardHeader DescribeHeader(const RewardHeaderConfig* header);
  static std::shared_ptr<RewardHeaderConfig> RebuildHeader(const PendingRewardHeader& record);

 private:
  static DataManager* Data();
};

}  // namespace game

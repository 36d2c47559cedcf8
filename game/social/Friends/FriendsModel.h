#pragma once
// The friends feature's state: the bot-friend configuration, the "FriendInfo"
// document (the very object the player state store saves), the real friend
// requests of the last pending-requests reply (memory only) and the
// friends-panel counter in the preferences store.
//
// Without the configuration the model is disabled: it logs once and every
// friends operation does nothing, rather than stop the frame loop.

#include <memory>
#include <vector>

#include "game/core/Data/FriendJsonData.h"
#include "game/core/Data/IDataSaveable.h"
#include "game/social/Friends/FriendRecords.h"

namespace game {

class DataManager;

class FriendsModel : public IDataSaveable {
 public:
  // Over the registry's asset and document of `data`.
  explicit FriendsModel(DataManager& data);

  void LoadData() override;
  void SaveData() override;
  void CreateData() override;

  // False when the configuration is missing: the feature does not work.
  bool Enabled() const { return botFriendDataSO != nullptr; }

  const config::BotFriendDataSO* botFriendDataSO = nullptr;
  std::shared_ptr<FriendJsonData> DataJson;
  int CommunityChestDiceReward = 10;
  std::vector<PendingFriendRequest> PendingInvites;

  int FriendsPanelOpenedCount() const;
  void SetFriendsPanelOpenedCount(int count);

  // Suggested, requested, bot friends, invited, in that order, duplicates kept.
  std::vector<int> AllUsedBotIndexes() const;
  // A bot request or suggestion waits (real requests do not count).
  bool HasNewFriendRequestOrSuggestion() const;
  bool IconHasNotification() const;

  DataManager& data() const { return *data_; }

 private:
  DataManager* data_;
};

}  // namespace game

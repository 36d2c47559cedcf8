/*
 * Holds the friends document as a pointer shared with the data manager: loading takes the
 * manager's pointer, saving puts it back, and when there is none a new document is made from the
 * current clock time and stored at once. The queries read that document directly, while the panel
 * counter goes straight to the manager.
 */
#include "game/social/Friends/FriendsModel.h"

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/DataManager.h"

namespace game {

FriendsModel::FriendsModel(DataManager& data) : data_(&data) {
  botFriendDataSO = data.botFriendDataSO;
  if (botFriendDataSO == nullptr) engine::Log::Error("botFriendDataSO is not initialized.");
  // Runs even when the configuration is missing, so DataJson is set before the queries, which
  // dereference it without a null check.
  LoadData();
}

void FriendsModel::LoadData() {
  DataJson = data_->FriendJson;
  if (!DataJson) CreateData();
}

void FriendsModel::SaveData() {
  data_->FriendJson = DataJson;
}

void FriendsModel::CreateData() {
  DataJson = std::make_shared<FriendJsonData>(FriendJsonData::Create(data_->Clock().Now()));
  SaveData();
}

int FriendsModel::FriendsPanelOpenedCount() const {
  return data_->GetFriendsPanelOpenedCount();
}

void FriendsModel::SetFriendsPanelOpenedCount(int count) {
  data_->SetFriendsPanelOpenedCount(count);
}

std::vector<int> FriendsModel::AllUsedBotIndexes() const {
  const FriendJsonData& doc = *DataJson;
  std::vector<int> used = doc.SuggestedFriendBotIndexes;
  used.insert(used.end(), doc.RequestedFriendBotIndexes.begin(),
              doc.RequestedFriendBotIndexes.end());
  for (const auto& bot : doc.BotFriends) used.push_back(bot.Index);
  for (const auto& bot : doc.InvitedBots) used.push_back(bot.Index);
  return used;
}

bool FriendsModel::HasNewFriendRequestOrSuggestion() const {
  return !DataJson->RequestedFriendBotIndexes.empty() ||
         !DataJson->SuggestedFriendBotIndexes.empty();
}

bool FriendsModel::IconHasNotification() const {
  return HasNewFriendRequestOrSuggestion() || DataJson->HasNewTimeline;
}

}  // namespace game

// The friends component's start-up and the friend lookups other features use.

#include "game/social/Friends/FriendsController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/Features/Board/IPawnController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/ProcessServices.h"
#include "game/core/config/AvatarDataSO.h"
#include "game/core/config/LevelUpDataSO.h"
#include "game/social/Friends/FriendsPanelView.h"
#include "game/ui/Pictures/SpriteKey.h"

namespace game {

// The pointers are borrowed, not owned, so the services must outlive this component. CanRequest()
// stays false until both requests_ and endpoints_ are set.
void FriendsController::UseServices(const ProcessServices& services) {
  requests_ = services.requests;
  endpoints_ = services.endpoints;
  connection_ = services.connection;
  device_ = services.device;
  share_ = services.share;
}

void FriendsController::Awake() {
  DataManager* data = DataManager::Instance();
  // Without a data manager _model stays null, Ready() is false and the lookups below answer with
  // empty results.
  if (data == nullptr) return;
  _model = std::make_unique<FriendsModel>(*data);
  // No bot's net worth passes the last level's XP (known before the start-up,
  // since other features ask for net worths as soon as they are built).
  maxAvailableXp = data->levelUpDataSO != nullptr && !data->levelUpDataSO->levelUpDatas.empty()
                       ? data->levelUpDataSO->levelUpDatas.back().xpNeeded
                       : 0;
}

void FriendsController::Initialize() {
  if (!Ready()) return;
  DataManager& data = Data();
  CheckForInvitedFriends();
  const engine::DateTime now = data.Clock().Now();
  // Measured before LastEnterMoment is overwritten below. A gap of 3.5 days takes the second
  // branch, 4.0 days the first, and less than one day neither. Gaps do not add up over several
  // starts: two in a row of 20 hours each update nothing.
  const double gapDays = (now - Doc().LastEnterMoment).TotalDays();
  if (gapDays >= 4) {
    UpdateBotFriendsAfterThreeDays();
  } else if (gapDays >= 1) {
    UpdateBotFriendsBeforeThreeDays();
  }
  Doc().LastEnterMoment = now;
  // Runs after the bot updates, so the icon reflects what they changed in the model.
  CheckIconNotification();
  // Last: the newcomers who joined with the player's code.
  StartCoroutine(GetNewFriendsList());
}

void FriendsController::CheckIconNotification() {
  if (!Ready()) return;
  if (panelView != nullptr) panelView->SetIconNotification(_model->IconHasNotification());
}

// ---- Lookups ----------------------------------------------------------------

int FriendsController::GetFriendCount() {
  if (!Ready()) return 0;
  return static_cast<int>(Doc().BotFriends.size() + Doc().OnlineFriends.size());
}

bool FriendsController::HasAnyFriend() {
  return GetFriendCount() > 0;
}

std::pair<int, std::string> FriendsController::GetRandomFriend() {
  // The bot count is also the offset at which real friends begin in the combined numbering used
  // below.
  const int bots = Ready() ? static_cast<int>(Doc().BotFriends.size()) : 0;
  const int total = GetFriendCount();
  if (total == 0) {
    engine::Log::Warning("GetRandomFriend without friends; rival 0 stands in");
    return {0, ""};
  }
  // One draw covers both lists, so each friend is equally likely whichever list is longer. With 3
  // bots and 2 real friends, 0 to 2 pick a bot, 3 picks OnlineFriends[0] and 4 picks
  // OnlineFriends[1]. The draw must stay below total, or the last index would run past the list.
  const int i = Data().Rng().Range(0, total);
  if (i < bots) return {Doc().BotFriends[static_cast<std::size_t>(i)].Index, ""};
  // Index -1 tells the caller to use the user id; a bot has a rival index and an empty id instead.
  return {-1, Doc().OnlineFriends[static_cast<std::size_t>(i - bots)].userId};
}

std::pair<std::string, FriendPicture> FriendsController::GetRealFriendData(const std::string& id) {
  if (Ready()) {
    for (const auto& player : Doc().OnlineFriends)
      if (player.userId == id)
        return {player.userName, FriendPicture::Of(player, AvatarSprite(player.userIndexAvatar))};
  }
  // Reached when the model is not ready or no real friend has this id; the interface's default
  // answer then applies.
  return IFriendsController::GetRealFriendData(id);
}

// Returns a copy, so changing the result does not alter the saved friends.
std::vector<OnlinePlayerInfo> FriendsController::GetRealFriends() {
  return Ready() ? Doc().OnlineFriends : std::vector<OnlinePlayerInfo>{};
}

std::vector<FriendJsonData::BotFriendData> FriendsController::GetBotFriends() {
  return Ready() ? Doc().BotFriends : std::vector<FriendJsonData::BotFriendData>{};
}

std::vector<int> FriendsController::GetBotFriendsIndexes() {
  std::vector<int> indexes;
  for (const auto& bot : GetBotFriends()) indexes.push_back(bot.Index);
  return indexes;
}

std::vector<std::pair<FriendPicture, std::string>> FriendsController::GetAllFriends() {
  std::vector<std::pair<FriendPicture, std::string>> all;
  if (!Ready()) return all;
  for (const auto& player : Doc().OnlineFriends)
    all.emplace_back(FriendPicture::Of(player, AvatarSprite(player.userIndexAvatar)),
                     player.userName);
  for (const auto& bot : Doc().BotFriends) {
    // A bot whose index is outside the rivals table is skipped, so the result can be shorter than
    // GetFriendCount().
    if (const auto* rival = Rival(bot.Index))
      all.emplace_back(FriendPicture::FromKey(rival->profileSprite), rival->persianName);
  }
  return all;
}

// Data() dereferences _model, so callers must check Ready() first. The result points into the
// config's own vector and is null for a missing table or an index out of range.
const config::RivalsDataSO::RivalInfo* FriendsController::Rival(int index) {
  const config::RivalsDataSO* rivals = Data().rivalsDataSO;
  if (rivals == nullptr || index < 0 || index >= static_cast<int>(rivals->rivalInfos.size()))
    return nullptr;
  return &rivals->rivalInfos[static_cast<std::size_t>(index)];
}

std::string FriendsController::PawnSprite(int pawnIndex) {
  GameManager* hub = GameManager::instance();
  // The pawn controller may not exist yet or at all; an empty sprite name stands for that and for
  // an unknown theme.
  if (hub == nullptr || hub->pawnController == nullptr) return "";
  const auto* theme = hub->pawnController->GetPawnTheme(static_cast<config::PawnType>(pawnIndex));
  return theme != nullptr ? theme->pawnSprite : "";
}

std::string FriendsController::AvatarSprite(int avatarIndex) {
  const config::AvatarDataSO* avatars = Data().avatarDataSO;
  return avatars != nullptr ? avatars->GetAvatarSprite(avatarIndex) : "";
}

PlayerPicture FriendsController::PictureOf(int avatarIndex, const std::string& pictureName) {
  // The token is a member and dies with this controller. The callback holds only a weak reference,
  // so an expired one means `this` is gone, and it must be tested before panelView is read.
  std::weak_ptr<bool> alive = pictureToken_;
  return Data().LoadUserProfilePicture(
      pictureName, avatarIndex,
      [this, alive, pictureName](const PlayerPicture& picture) {
        if (!alive.expired() && panelView != nullptr)
          panelView->UpdatePicture(pictureName, picture);
      },
      DataManager::TempProfile::None);
}

PlayerPicture FriendsController::OwnPicture() {
  return OwnDisplayPicture();
}

}  // namespace game

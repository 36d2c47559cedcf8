/*
 * Fills the chest's panels with friends, the jackpot and progress, and then opens them, so the
 * contents are set before a panel appears. The main panel also owns the countdown, which hands its
 * expiry on to the caller's callback.
 */
#include "game/social/CommunityChest/CommunityChestPanels.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/ui/Pictures/OtherPlayerPicture.h"
#include "game/ui/Timer/TimerManager.h"

namespace game {

void CommunityChestPanelFriendPrefabScript::SetFriendInfo(const FriendPicture& friendAvatar,
                                                          const std::string& friendName) {
  if (avatarImage) ShowFriendPicture(avatarImage, friendAvatar);
  if (avatarNameText) avatarNameText->SetText(friendName);
}

void CommunityChestMainPanel::SetPanel(
    const std::vector<std::pair<FriendPicture, std::string>>& friends, uint64_t rewardJackpot) {
  // The rows are made by the build entry; a row per friend is shown, the rest hidden.
  for (std::size_t i = 0; i < tempList.size(); ++i) {
    // With five rows and three friends, rows 0 to 2 are filled and 3 and 4 hidden; friends beyond
    // the last row are not shown.
    const bool used = i < friends.size();
    tempList[i]->gameObject().SetActive(used);
    if (used) tempList[i]->SetFriendInfo(friends[i].first, friends[i].second);
  }
  if (reward) reward->SetText(std::to_string(rewardJackpot));
  OpenPanel();
}

void CommunityChestMainPanel::SetTimer(engine::TimeSpan remainTime, std::function<void()> doAfter) {
  GameManager* hub = GameManager::instance();
  TimerManager* timers = hub ? hub->timerManager : nullptr;
  // Without a timer manager no countdown can run, so doAfter is called only if the time is already
  // up; a positive remaining time is dropped.
  if (timers == nullptr) {
    if (remainTime.ticks <= 0 && doAfter) doAfter();
    return;
  }
  timers->StartTimer(
      PanelId, remainTime,
      [this](const std::string& left) {
        if (reaminTime) reaminTime->SetText(std::string(kRemainPrefix) + left);
      },
      [doAfter = std::move(doAfter)] {
        if (doAfter) doAfter();
      });
}

std::string CommunityChestNoEnoughFriendPanel::RemainText(int current, int needed) {
  return "- " + std::to_string(current) + " از " + std::to_string(needed) + " -";
}

void CommunityChestNoEnoughFriendPanel::SetPanel(int currentFriendCount, int totalFriendNeeded,
                                                 uint64_t jackpot) {
  // Three friends of four needed fill 0.75 of the image. A requirement of zero or less counts as
  // met and fills it, which also avoids dividing by zero.
  if (friendFillImage)
    friendFillImage->fillAmount =
        totalFriendNeeded > 0 ? float(currentFriendCount) / float(totalFriendNeeded) : 1.0f;
  if (remainFriend) remainFriend->SetText(RemainText(currentFriendCount, totalFriendNeeded));
  if (reward) reward->SetText(std::to_string(jackpot));
  OpenPanel();
}

}  // namespace game

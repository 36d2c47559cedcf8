#pragma once
// The community chest's panels on the board: the main panel (the friends,
// the jackpot and the countdown to the claim time), the not-enough-friends
// panel and the info panel shown at the end of the chest's tutorial.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/core/Data/FriendPicture.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// One friend's row: the avatar and the name.
class CommunityChestPanelFriendPrefabScript : public engine::Component {
 public:
  engine::ui::Image* avatarImage = nullptr;
  engine::ui::Text* avatarNameText = nullptr;
  void SetFriendInfo(const FriendPicture& friendAvatar, const std::string& friendName);
};

class CommunityChestMainPanel : public BasePanel {
 public:
  static constexpr const char* kRemainPrefix = "زمان باقی مانده برای باز شدن : ";
  engine::ui::Text* reaminTime = nullptr;
  engine::ui::Text* reward = nullptr;
  engine::GameObject* contentTransformParent = nullptr;
  std::vector<CommunityChestPanelFriendPrefabScript*> tempList;
  engine::ui::Button* inviteButton = nullptr;
  engine::ui::Button* closeButton = nullptr;

  void SetPanel(const std::vector<std::pair<FriendPicture, std::string>>& friends,
                uint64_t rewardJackpot);
  // The one chest countdown, keyed by this panel's id; each restart replaces it.
  void SetTimer(engine::TimeSpan remainTime, std::function<void()> doAfter);
};

class CommunityChestNoEnoughFriendPanel : public BasePanel {
 public:
  engine::ui::Text* reward = nullptr;
  engine::ui::Text* remainFriend = nullptr;
  engine::ui::Image* friendFillImage = nullptr;
  engine::ui::Button* inviteButton = nullptr;
  engine::ui::Button* closeButton = nullptr;

  void SetPanel(int currentFriendCount, int totalFriendNeeded, uint64_t jackpot);
  static std::string RemainText(int current, int needed);
};

class CommunityChestInfoPanel : public BasePanel {
 public:
  engine::ui::Button* closeButton = nullptr;
};

}  // namespace game

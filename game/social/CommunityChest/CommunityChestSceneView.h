#pragma once
// The community chest's scene: nine cells (objects "CommunityChestCell0" to
// "CommunityChestCell8"), the multiplier bar, the cash text, the chest, the
// crown badges, the start button ("CommunityChestStartBtn") and the reward
// screen (collect button "CommunityChestCollectBtn"). The views hold no game
// state: the controller calls them and they call back when their animation
// is done.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Data/FriendPicture.h"
#include "game/social/CommunityChest/CommunityChestController.h"
#include "game/ui/Badges/TournamentPremiumCrownReward.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// One cell: the avatar, the name and the key picture.
class CommunityChestSceneBoardItemPrefab : public engine::Component {
 public:
  engine::GameObject* key = nullptr;
  engine::ui::Image* avatarImage = nullptr;
  engine::ui::Text* nameText = nullptr;
  engine::anim::Animator* animator = nullptr;
  // The last state played (what a player would see the cell do).
  std::string lastState;

  void SetItems(bool isFriend, const FriendPicture& avatar, const std::string& name);
  void Play(const std::string& state);
  void PlayKeyFalling();
};

// The start button: a press draws, and it takes no press again until the
// controller enables it.
class CommunityChestSceneStartButton : public engine::Component {
 public:
  engine::ui::Button* button = nullptr;
  engine::anim::Animator* animator = nullptr;
  bool isPressed = false;
  bool clickable = false;
  std::function<void()> onPress;

  void PointerDown();
  void PointerUp();
  void SetEnable(bool setEnable);
  void SetIdleUp();
  void PlayLoginSequence();

 protected:
  void Start() override;

 private:
  void Play(const char* state);
  engine::RoutineHandle loginCor_;
  engine::RoutineHandle upCor_;
};

// The reward screen: the cash, the avatars of the helpers and the collect button.
class CommunityChestSceneRewardManager : public engine::Component {
 public:
  static constexpr int kAvatarSlots = 9;
  engine::GameObject* root = nullptr;
  engine::ui::Button* collectBtn = nullptr;
  std::array<engine::ui::Image*, kAvatarSlots> rivalsAvatar{};
  engine::ui::Text* rewardText = nullptr;
  engine::ui::Text* cardText = nullptr;
  engine::GameObject* moneyObject = nullptr;
  std::vector<std::string> descriptionCardText;

  void SetCommunitytReward(uint64_t total, const std::vector<FriendPicture>& avatars,
                           std::function<void()> add, std::function<void()> leave);
  bool IsShown() const;

 private:
  engine::Routine ShowIE();
  engine::RoutineHandle showCor_;
};

class CommunityChestSceneView : public engine::Component {
 public:
  static constexpr int kCrownBadges = 3;
  std::array<CommunityChestSceneBoardItemPrefab*, CommunityChestController::kCells> friendsItem{};
  engine::GameObject* multiPlierBar = nullptr;
  engine::ui::Text* multiplierText = nullptr;
  engine::ui::Text* reward = nullptr;
  engine::GameObject* ChestPanel = nullptr;
  engine::anim::Animator* chestAnimator = nullptr;
  engine::anim::Animator* albumReward = nullptr;
  std::array<TournamentPremiumCrownReward*, kCrownBadges> crownReward{};
  CommunityChestSceneStartButton* startButton = nullptr;
  CommunityChestSceneRewardManager* rewardManager = nullptr;
  CommunityChestController* controller = nullptr;
  // The highlights of the last draw, in order (for the draw's checks).
  std::vector<int> lastDraw;

  void InitializeScene(const std::vector<CommunityChestSceneFriendItem>& cells,
                       uint64_t rewardAmount);
  void SetCrownRewards();
  void SelectItem(int index, uint64_t before, uint64_t after, int multiPlierIndex,
                  std::function<void()> doAfter);
  void SelectKey(int index, uint64_t total, const std::vector<FriendPicture>& avatars,
                 std::function<void()> claim);
  void RandomSelect(int index, std::function<void()> doAfter);
  void OpenKey(int index, std::function<void()> doAfter);
  void OpenRewardPanel(uint64_t total, const std::vector<FriendPicture>& avatars,
                       std::function<void()> claim);
  void GetAlbum(std::function<void()> doAfter);
  void PlayCrowns(int count);
  void EnableStartButton();

  engine::Routine PlayEnterSceneAnimations();
  engine::Routine RandomSelectIE(int target, std::function<void()> doAfter);
  engine::Routine SelectFriendIE(int index, uint64_t before, uint64_t after, int mi,
                                 std::function<void()> doAfter);
  engine::Routine RewardCounterIE(uint64_t from, uint64_t to, float duration);
  engine::Routine SelectKeyIE(int index, std::function<void()> doAfter);
  // The delay of the draw's i-th highlight of n: from 0.08 s to 0.3 s.
  static double HighlightDelay(int i, int n);
  // The wait after the bar starts rising before the cash counts: mi x 0.1 + 0.2 s.
  static double BarWait(int mi) { return mi * 0.1 + 0.2; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<CommunityChestSceneFriendItem> cells_;
  engine::RoutineHandle flowCor_;
  engine::RoutineHandle enterCor_;
  engine::RoutineHandle counterCor_;
};

}  // namespace game

#pragma once
// One card of the level column (and the enlarged card of the detail view):
// the card's art before and after its unlock, its frame, the net-worth
// threshold it is labelled by, the reward type's name, the side-reward badge
// and the next-upgrade marker. Its state decides what shows: a locked card
// shows the locked art under a fade, an unlocked card its art, the card up
// next the locked art with its marker.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/config/RewardConfig.h"
#include "game/rewards/LevelUp/LevelUpViewItem.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class LevelUpItemArtPanel : public engine::Component {
 public:
  static constexpr float kLeftCardX = -300;
  static constexpr float kRightCardX = 75;
  static constexpr float kLeftBadgeX = 155;
  static constexpr float kRightBadgeX = -155;

  engine::ui::Image* afterUpgradeImage = nullptr;
  engine::ui::Image* beforeUpgradeImage = nullptr;
  engine::ui::Image* itemStylePanelImage = nullptr;
  engine::ui::Image* fadeStylePanelImage = nullptr;
  engine::ui::Image* rewardParentImage = nullptr;
  engine::ui::Image* rewardParentFadeImage = nullptr;
  engine::ui::Image* albumRewardImage = nullptr;
  engine::ui::Image* maskShineTablo = nullptr;
  engine::ui::Text* levelNumberText = nullptr;
  engine::ui::Text* cardTypeNameText = nullptr;
  engine::GameObject* rewardObjectParent = nullptr;
  engine::GameObject* RewardFade = nullptr;
  engine::GameObject* moneyRewardObject = nullptr;
  engine::GameObject* albumRewardObjectm = nullptr;
  engine::GameObject* diceRewardObject = nullptr;
  engine::anim::Animator* LevelUpItemArtPanelAnimator = nullptr;
  engine::ui::Button* artPanelButton = nullptr;
  // One per frame type.
  std::vector<engine::GameObject*> upNextUpgrade;
  engine::ui::RectTransform* rewardParentLocalTransfom = nullptr;
  engine::ui::RectTransform* tabloTransform = nullptr;

  ArtPanelStates state = ArtPanelStates::LockItem;

  // Sets the card up for one level. `isFromLevelUp`: the card is part of a
  // level-up run (its button stays off); `isInScroll`: a card of the column.
  void SetState(ArtPanelStates state, const std::string& afterUpgradeSp,
                const std::string& beforeUpgradeSp, const std::string& itemStyleSprite,
                const std::string& fadeStylePanelSprite, const std::string& rewardParentSprite,
                const std::string& rewardParentFadeSprite, const std::string& levelNumber,
                const std::string& cardTypeName, bool hasReward, const config::Reward& sideReward,
                bool isFromLevelUp, bool isLeft, bool isInScroll,
                const std::vector<std::string>& albumSprites);
  // The same, from a view item.
  void SetUp(const LevelUpViewItem& item, ArtPanelStates state, bool isFromLevelUp, bool isLeft,
             bool isInScroll, const std::vector<std::string>& albumSprites);

  void SetUpNextUpgrade(int panelIndex);
  void SetNewUpNextUpgrade(int panelIndex);
  void UnlockItem();
  void UnlockedItem();
  void GetReward();
  void SwapPictures();
  void SetButtonAction(std::function<void()> buttonAction);

 private:
  void ShowOnlyUpNext(int panelIndex);
  void Play(const char* clip);
};

// Builds a card under `parent`.
LevelUpItemArtPanel* BuildLevelUpItemArtPanel(engine::GameObject* parent, const std::string& name);

}  // namespace game

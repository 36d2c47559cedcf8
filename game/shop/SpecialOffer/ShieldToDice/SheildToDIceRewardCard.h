#pragma once
// A step card of the shield-to-dice ladder: its threshold, its rewards, its
// progress bar and the segment drawn once reached, the claimed mark, and its
// lock while the event is not bought.

#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/config/ConfigEnums.h"
#include "game/shop/SpecialOffer/ShieldToDice/ShieldToDiceRowData.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
class Animator;
class SkeletonAnimation;
}  // namespace engine::anim
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class MixedOfferItems;

class SheildToDIceRewardCard : public engine::Component {
 public:
  // Makes a reward widget of a kind under the card's reward row.
  using ItemFactory = std::function<MixedOfferItems*(engine::GameObject*, config::RewardItems)>;

  engine::GameObject* rectTransform = nullptr;
  engine::ui::Text* SheildNeedToUnlock = nullptr;
  engine::anim::Animator* cardAnimator = nullptr;
  engine::anim::SkeletonAnimation* lockAnimation = nullptr;
  engine::GameObject* rewardTransform = nullptr;
  engine::ui::Image* fillImage = nullptr;
  engine::ui::Image* stepFillImage = nullptr;
  engine::GameObject* claimedImage = nullptr;
  engine::ui::Button* clickOnItemButton = nullptr;
  std::vector<MixedOfferItems*> rewards;
  bool hasBoughtTheOffer = false;
  bool isNextReward = false;

  void SetCard(bool isClaimed, bool hasBought, bool arrived, bool isNext,
               const ShieldToDiceRowData& row, const std::vector<config::RewardItems>& items,
               const std::string& SheildNeedToUnlockString, float fillImagePrecent,
               const ItemFactory& factory);
  void SetUpReward(const std::vector<config::RewardItems>& items, const ShieldToDiceRowData& row,
                   const ItemFactory& factory);
  engine::Routine ArriveReward(float fillAmount);
  void ClaimReward();
  void UnlcokCard();
  void ClickOnItem();
  // The animator state last asked for.
  const std::string& State() const { return state_; }
  bool LockShown() const;

 private:
  void Play(const std::string& state);
  void ShowLock(bool show);
  std::string state_;
};

}  // namespace game

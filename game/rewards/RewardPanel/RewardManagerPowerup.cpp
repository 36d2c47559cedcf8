/*
 * Carries a power-up item through its time in the panel. SetParent builds the view in a row and
 * keeps pointers into it; Show or InstantShow then reveals it with the reward's amount text, and
 * Claim closes it and pays the reward out. SetParent has to run first, because the text and
 * animator pointers stay null until it has found a view.
 */
#include "game/rewards/RewardPanel/RewardManagerPowerup.h"

#include "engine/core/Log.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/rewards/RewardPanel/RewardItemShow.h"
#include "game/rewards/RewardPanel/RewardItemsLayoutGroup.h"
#include "game/rewards/RewardPanel/SpriteKey.h"

namespace game {

void RewardManagerPowerup::SetParent(RewardItemsLayoutGroup* row) {
  rewardItemsLayoutGroup = row;
  auto* view = row ? row->InstantiteItem(row->powerupRewardItem) : nullptr;
  if (view == nullptr) return;
  powerUpRewardItem = view;
  powerUpReward = &view->gameObject();
  powerUpRewardText = view->rewardText;
  powerUpRewardAnimator = view->rewardAnimator;
  // A missing type or icon is logged and nothing more: the item keeps the look its template gave
  // it, still appears and can still be claimed.
  if (reward && reward->type == config::PowerUpType::None) {
    engine::Log::Error("PowerUp appearance is not defined! Type is None.");
  } else if (reward) {
    const std::string sprite = reward->GetSprite();
    if (sprite.empty()) {
      engine::Log::Error("Sprite not found for PowerUp type: ", PowerUpTypeName(reward->type));
    } else {
      SetSpriteKey(view->rewardImage, sprite);
    }
  }
  powerUpReward->SetActive(true);
}

engine::Routine RewardManagerPowerup::Show(RewardStyle style) {
  if (style == RewardStyle::Box || style == RewardStyle::Chest) {
    // The box show also needs the row and the item's content transform, as the content starts from
    // the row's box spot.
    co_await rewarditem::ShowInsideBox(
        powerUpReward, powerUpRewardAnimator, powerUpRewardText, AmountText(), style,
        rewardItemsLayoutGroup, powerUpRewardItem ? powerUpRewardItem->rewardTransform : nullptr);
  } else {
    co_await rewarditem::PlainShow(powerUpRewardAnimator, powerUpRewardText, AmountText());
  }
}

void RewardManagerPowerup::InstantShow(RewardStyle /*style*/) {
  rewarditem::InstantShow(powerUpRewardAnimator, powerUpRewardText, AmountText());
}

engine::Routine RewardManagerPowerup::Claim() {
  rewarditem::PlayState(powerUpRewardAnimator, "close");
  co_await engine::Wait(kClaimDelay);
  // The reward is claimed after this second "close", and NotifyGranted comes last.
  rewarditem::Replay(powerUpRewardAnimator, "close");
  if (reward) reward->Claim({});
  NotifyGranted();
}

}  // namespace game

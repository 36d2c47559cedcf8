/*
 * Takes one card through its two clicks, from face down to claimed and destroyed. Initialize must
 * run first: it stores the effect and sets clickable, the flag that gates Clicked. An accepted
 * click clears the flag, and after the flip a delayed routine sets it again. Closing hides the
 * shared container unless another unclaimed card is in it.
 */
#include "game/board/RandomCard/RandomCardScript.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/UI/MultiplierBadge.h"
#include "game/core/Features/RewardFeatures.h"
#include "game/core/Features/UiFeatures.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

void RandomCardScript::Initialize(std::function<void()> effect, engine::GameObject* container,
                                  uint64_t reward) {
  lastEvent = std::move(effect);
  parent = container;
  // A reward of 0 leaves the label untouched, so a card without an amount does not show "0".
  if (reward != 0 && rewardText) rewardText->SetText(std::to_string(reward));
  DataManager* data = DataManager::Instance();
  const int multiplier = data ? data->GetGameMultiplier() : 1;
  if (multiplierText) multiplierText->SetText("x" + std::to_string(multiplier));
  multiplierBadge =
      MultiplierBadge(data && data->GetIsMaxMultiplier(), normalMultiSprite, maxMultiSprite,
                      highRollerNormalMultiPlierBgSprite, highRollerMaxMultiPlierBgSprite);
  clickable = true;
}

void RandomCardScript::Clicked() {
  if (!clickable) return;
  clickable = false;
  if (!flipped) {
    FlipCard();
    ISoundManager::Current().PlayAudioClip(SoundType::Board_RevealingChanceCard);
    return;
  }
  // Set before the effect runs, so the CloseRoutine of another card no longer counts this one as
  // waiting.
  claimed = true;
  if (lastEvent) {
    // The effect may deal the next card; it runs once.
    auto effect = std::move(lastEvent);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
    lastEvent = nullptr;
    effect();
  }
  CloseCard();
  GameManager* hub = GameManager::instance();
  if (hub && hub->quickWinController)
    hub->quickWinController->ProgressTask(config::TaskType::ChanceTile, 1, true);
}

void RandomCardScript::FlipCard() {
  flipped = true;
  cardAnimator.Play("Flip");
  if (backFace) backFace->SetActive(false);
  if (frontFace) frontFace->SetActive(true);
  // After a click the card stays unclickable for 0.4 s, so a quick double tap cannot flip and
  // claim it at once.
  StartCoroutine(clickableCor_, ClickableAgain());
}

engine::Routine RandomCardScript::ClickableAgain() {
  co_await engine::Wait(kClickableAgainDelay);
  clickable = true;
}

void RandomCardScript::CloseCard() {
  clickable = false;
  // A pending ClickableAgain would otherwise make the closing card clickable again.
  clickableCor_.Stop();
  cardAnimator.Play("Close");
  StartCoroutine(closeCor_, CloseRoutine());
}

engine::Routine RandomCardScript::CloseRoutine() {
  co_await engine::Wait(kCloseDelay);
  // The effect may have dealt the next card into the same container: it
  // stays shown then.
  bool another = false;
  if (parent) {
    for (engine::Transform* child : parent->transform().children()) {
      auto* card = child->gameObject().GetComponent<RandomCardScript>();
      if (card && card != this && !card->claimed) another = true;
    }
    if (!another) parent->SetActive(false);
  }
  engine().Destroy(&gameObject());
}

}  // namespace game

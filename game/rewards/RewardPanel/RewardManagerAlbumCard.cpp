/*
 * Plays the reveal and the collection of one card from an opened pack. A card has two views: the
 * panel's big one, which Show fills, plays and hides again, and a small one in the row, which
 * SetParent makes hidden and ShowInsideAlbum or InstantShow switches on. Both are filled from the
 * same card data and the same new-card flag. Claim is animation and sound only, so it neither
 * grants nor reports anything.
 */
#include "game/rewards/RewardPanel/RewardManagerAlbumCard.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Event/IAlbumController.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/AlbumDataSO.h"
#include "game/rewards/RewardPanel/RewardItemShow.h"
#include "game/rewards/RewardPanel/RewardItemsLayoutGroup.h"
#include "game/rewards/RewardPanel/RewardManager.h"

namespace game {

RewardManagerAlbumCard::RewardManagerAlbumCard(config::AlbumDataSO::AlbumCard card)
    : albumCard(std::move(card)) {
  GameManager* hub = GameManager::instance();
  // Asked once, here, and kept: the pack's Open makes its cards before it grants the pack, so the
  // flag still tells how things stood without these cards. Asking again in Show or Claim would
  // come after the grant.
  isNewCard = hub && hub->albumController &&
              hub->albumController->IsNewCard(albumCard.setIndex, albumCard.cardIndex);
}

RewardItemsLayoutGroupItemsAlbumCard* RewardManagerAlbumCard::BigCard() const {
  return rewardManager ? rewardManager->cardRewardInScene : nullptr;
}

void RewardManagerAlbumCard::SetParent(RewardItemsLayoutGroup* row) {
  cardRewardItemsLayoutGroup = row;
  auto* view = row ? row->InstantiteItem(row->albumCardRewardItem) : nullptr;
  if (view == nullptr) return;
  cardObject = &view->gameObject();
  cardNameText = view->rewardText;
  CardAnimator = view->rewardAnimator;
  // Stars() is the rarity's number plus 1, so the rarity numbered 0 shows one star.
  view->SetupCard(albumCard.sprite, Stars(), isNewCard);
  cardObject->SetActive(false);
}

engine::Routine RewardManagerAlbumCard::Show(RewardStyle /*style*/) {
  RewardItemsLayoutGroupItemsAlbumCard* big = BigCard();
  if (big == nullptr) co_return;
  if (big->rewardText) big->rewardText->SetText(albumCard.name);
  big->SetupCard(albumCard.sprite, Stars(), isNewCard);
  big->gameObject().SetActive(true);
  co_await engine::NextFrame();
  rewarditem::Replay(big->rewardAnimator, "openPacket");
  // Both waits are shares of the current state's length. If the same 2 s state is current at both
  // reads, the sound comes after 0.8 s and the close 1.25 s later, 2.05 s in all, just past the
  // state's end.
  co_await engine::Wait(rewarditem::CurrentStateLength(big->rewardAnimator) / 2.5);
  ISoundManager::Current().PlayAudioClip(SoundType::Album_RevealingCard);
  co_await engine::Wait(rewarditem::CurrentStateLength(big->rewardAnimator) / 1.6);
  rewarditem::PlayState(big->rewardAnimator, "closePacket");
  co_await engine::Wait(kRevealClose);
  // The big view belongs to the panel and serves the next card too, so it is switched off here and
  // filled afresh by that card's Show.
  big->gameObject().SetActive(false);
}

engine::Routine RewardManagerAlbumCard::ShowInsideAlbum() {
  if (cardNameText) cardNameText->SetText(albumCard.name);
  if (cardObject) cardObject->SetActive(true);
  rewarditem::PlayState(CardAnimator, isNewCard ? "openNew" : "open");
  co_await engine::Wait(kInsideAlbumStep);
}

void RewardManagerAlbumCard::InstantShow(RewardStyle /*style*/) {
  if (cardNameText) cardNameText->SetText(albumCard.name);
  if (cardObject) cardObject->SetActive(true);
  // Unlike ShowInsideAlbum, this plays "open" for a new card as well, and it returns without
  // waiting.
  rewarditem::PlayState(CardAnimator, "open");
}

engine::Routine RewardManagerAlbumCard::Claim() {
  ISoundManager& sound = ISoundManager::Current();
  if (isNewCard) {
    rewarditem::PlayState(CardAnimator, "burn");
    sound.PlayAudioClip(SoundType::Album_DesapearingNewCard);
  } else {
    rewarditem::PlayState(CardAnimator, "addChest");
    sound.PlayAudioClip(SoundType::Album_MoveCardToChest);
    if (rewardManager) rewarditem::Replay(rewardManager->CardChestAnimator, "scale");
  }
  co_await engine::Wait(kClaimTime);
}

}  // namespace game

/*
 * Shows one set of the album on a page whose card cells are reused from set to set. GenerateCards
 * must have built the cells before AdjustAlbumSetDisplay fills them, since filling never creates
 * any. Each filling first puts the cells of the set in their default look and then activates the
 * owned cards, whose taps open the large card view. ResetCreatedAlbum removes the cells so that
 * another album can build its own.
 */
#include "game/events/Album/AlbumViewSet.h"

#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/events/Album/AlbumCardPrefab.h"
#include "game/events/Album/AlbumViewPanel.h"
#include "game/events/Album/AlbumViewShowCard.h"
#include "game/rewards/RewardPanel/SpriteKey.h"

namespace game {

void AlbumViewSet::Start() {
  for (engine::ui::Button* button : {BlackBgButton, closeButton})
    if (button) button->onClick.AddListener([this] { ClosePanel(); });
}

void AlbumViewSet::AdjustAlbumSetDisplay(
    const config::AlbumDataSO::AlbumSet& albumSetDataSO,
    const std::vector<AlbumJsonData::AlbumCardModelInfo>& cardsDataJson) {
  // Completion is judged by the number of owned entries, not by their Count values, so duplicates
  // of a card do not help. With 9 cards in the set, 8 entries show the rewards and 9 show the
  // completed mark.
  if (cardsDataJson.size() < albumSetDataSO.cards.size()) {
    SetReward(albumSetDataSO.rewards);
  } else {
    SetIsCompleted();
  }
  SetCoverDisplay(albumSetDataSO.setCoverSprite, albumSetDataSO.setTitleSprite,
                  albumSetDataSO.setNameSprite);
  UpdateCardsOnChangeAlbumSet(albumSetDataSO.cards, cardsDataJson);
}

void AlbumViewSet::SetReward(const config::RewardList& setReward) {
  // The rewards and the completed mark exclude each other. Both are switched here and in
  // SetIsCompleted because the page may still show the previous set's state.
  if (rewardSet) rewardSet->SetActive(true);
  if (setCompletedTik) setCompletedTik->SetActive(false);
  const AlbumViewPanel::RewardTexts texts = AlbumViewPanel::FirstCashAndDice(setReward);
  if (cashRewardTxt) cashRewardTxt->SetText(texts.cash);
  if (diceRewardTxt) diceRewardTxt->SetText(texts.dice);
}

void AlbumViewSet::SetIsCompleted() {
  if (rewardSet) rewardSet->SetActive(false);
  if (setCompletedTik) setCompletedTik->SetActive(true);
}

void AlbumViewSet::SetCoverDisplay(const std::string& coverSetBgSP,
                                   const std::string& coverSetImageSP,
                                   const std::string& coverSetNameSP) {
  SetSpriteKey(coverSetBg, coverSetBgSP);
  SetSpriteKey(coverSetImage, coverSetImageSP);
  SetSpriteKey(coverSetName, coverSetNameSP);
}

void AlbumViewSet::UpdateCardsOnChangeAlbumSet(
    const std::vector<config::AlbumDataSO::AlbumCard>& cardsDataSO,
    const std::vector<AlbumJsonData::AlbumCardModelInfo>& cardsDataJson) {
  const std::size_t cells = cardsList.size();
  if (cardsDataSO.size() > cells)
    engine::Log::Error("The set page has ", cells, " card cells for a set of ", cardsDataSO.size(),
                       " cards");
  // This pass must come before the owned cards are applied, or it would cover them with the
  // default look again. It stops at the shorter of the two lists.
  for (std::size_t i = 0; i < cardsDataSO.size() && i < cells; ++i) {
    const auto& card = cardsDataSO[i];
    cardsList[i]->SetDefaultCardDisplay(card.sprite, deactiveCardSprite, card.name, card.rarity);
  }
  for (const auto& owned : cardsDataJson) {
    const int index = owned.CardIndex;
    // The index comes from the player's data, so it is checked against both the cells and the
    // set's cards. A bad entry is skipped and the others still show.
    if (index < 0 || std::size_t(index) >= cells || std::size_t(index) >= cardsDataSO.size())
      continue;
    // The card is copied into the tap handler, which may run long after the reference passed in
    // here has ended.
    const config::AlbumDataSO::AlbumCard card = cardsDataSO[std::size_t(index)];
    cardsList[std::size_t(index)]->SetCardToActive(owned.Count, [this, card] {
      if (_viewShowCard == nullptr) return;
      _viewShowCard->SetCardToShow(card);
      _viewShowCard->OpenPanel();
    });
  }
}

void AlbumViewSet::GenerateCards(int cardsCount) {
  // Cells are only ever added: with 9 present, a request for 9 or fewer does nothing and one for
  // 12 builds numbers 9 to 11.
  if (static_cast<int>(cardsList.size()) >= cardsCount || !cardTemplate) return;
  for (int i = static_cast<int>(cardsList.size()); i < cardsCount; ++i) {
    engine::GameObject* root =
        engine::ui::Instantiate(gameObject().engine(), cardTemplate, cardsContainer);
    auto* cell = root ? root->GetComponent<AlbumCardPrefab>() : nullptr;
    if (cell == nullptr) continue;
    // Named by position, for input scripts.
    root->SetName("AlbumCard" + std::to_string(i));
    cardsList.push_back(cell);
  }
}

void AlbumViewSet::ResetCreatedAlbum() {
  for (auto it = cardsList.rbegin(); it != cardsList.rend(); ++it)
    gameObject().engine().Destroy(&(*it)->gameObject());
  // The cleared list makes the next GenerateCards start from cell 0 and leaves no pointers to
  // destroyed cells.
  cardsList = {};
}

void AlbumViewSet::InstantClose() {
  if (IsShown()) CompleteClose();
}

}  // namespace game

/*
 * Fills the album panel from values its caller passes in and keeps the set titles it creates.
 * GenerateSetTitle appends each title to AlbumSetsTitleList, and UpdateSetProgressBar later finds
 * a title by its position there, so titles must be generated in set order. ResetCreatedAlbum
 * destroys the titles and empties the list before another album is built. Most widget pointers are
 * checked before use, so a panel lacking some of them still works.
 */
#include "game/events/Album/AlbumViewPanel.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Board/IPawnController.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/events/Album/AlbumSetTitlePrefab.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/RewardFactory.h"
#include "game/rewards/RewardPanel/SpriteKey.h"

namespace game {

// With 12 of 90 cards collected the string is "90/12".
std::string AlbumViewPanel::ProgressText(int collected, int total) {
  return std::to_string(total) + "/" + std::to_string(collected);
}

// Both controls go through closeBtn, which reads onClickButtonClose at the moment of the tap.
// Assigning another handler after Start therefore redirects both at once, while one assigned
// before Start is overwritten here.
void AlbumViewPanel::Start() {
  onClickButtonClose = [this] { ClosePanel(); };
  if (closeButton) closeButton->onClick.AddListener([this] { closeBtn(); });
  if (BlackBgButton) BlackBgButton->onClick.AddListener([this] { closeBtn(); });
}

void AlbumViewPanel::closeBtn() {
  if (onClickButtonClose) onClickButtonClose();
}

// A reward is matched by its type, and the empty check keeps later ones of the same kind from
// replacing the first amount. For cash, dice, cash the second cash entry is passed over.
AlbumViewPanel::RewardTexts AlbumViewPanel::FirstCashAndDice(const config::RewardList& rewards) {
  RewardTexts texts;
  for (const config::Reward& reward : rewards) {
    if (const auto* c = reward.As<config::CashReward>(); c && texts.cash.empty())
      texts.cash = ToReward(*c)->ShowAmount();
    if (const auto* d = reward.As<config::DiceReward>(); d && texts.dice.empty())
      texts.dice = ToReward(*d)->ShowAmount();
  }
  return texts;
}

void AlbumViewPanel::SetReward(const config::RewardList& albumRewards) {
  const RewardTexts texts = FirstCashAndDice(albumRewards);
  const config::PawnReward* pawn = nullptr;
  for (const config::Reward& reward : albumRewards)
    if (const auto* p = reward.As<config::PawnReward>(); p && pawn == nullptr) pawn = p;
  if (cashAmountTxt) cashAmountTxt->SetText(texts.cash);
  if (diceAmountTxt) diceAmountTxt->SetText(texts.dice);
  // Everything below concerns the pawn picture, so the cash and dice texts are written before this
  // exit.
  if (pawnImage == nullptr) return;
  if (pawn == nullptr) {
    pawnImage->gameObject().SetActive(false);
    return;
  }
  // Remembered for OpenPanelPawnInfo, which takes no argument and shows whichever pawn was stored
  // last.
  albumPawnType = pawn->pawnType;
  GameManager* hub = GameManager::instance();
  const config::PawnDataSO::PawnTheme* theme =
      hub && hub->pawnController ? hub->pawnController->GetPawnTheme(pawn->pawnType) : nullptr;
  // Without a hub, a pawn controller or a theme the picture keeps its present sprite and is still
  // shown.
  if (theme) SetSpriteKey(pawnImage, theme->lockPawnSprite);
  pawnImage->gameObject().SetActive(true);
}

void AlbumViewPanel::OpenPanelPawnInfo() {
  IUiPanels::Current().ShowPawnInfo(albumPawnType);
}

void AlbumViewPanel::SetTimer(const std::string& text) {
  if (timerTxt) timerTxt->SetText("زمان باقی مانده :" + text);
}

void AlbumViewPanel::UpdateAlbumProgress(int uniqueCardsCollected, int totalCardsInAlbum) {
  if (cardCollectionFillBarTxt)
    cardCollectionFillBarTxt->SetText(ProgressText(uniqueCardsCollected, totalCardsInAlbum));
  // The fill is a fraction from 0 to 1: 30 of 120 cards gives 0.25. The float casts avoid integer
  // division, which would give 0 until the album is full. An album of no cards shows an empty bar
  // instead of dividing by zero, and the clamp holds the bar at full if the count exceeds the
  // total.
  if (cardCollectionFillBar)
    cardCollectionFillBar->fillAmount =
        totalCardsInAlbum > 0
            ? std::clamp(float(uniqueCardsCollected) / float(totalCardsInAlbum), 0.0f, 1.0f)
            : 0.0f;
}

void AlbumViewPanel::SetAlbumImages(const config::AlbumDataSO::AlbumTheme& theme) {
  SetSpriteKey(albumTopCoverImage, theme.albumTopCoverSprite);
  SetSpriteKey(albumTopCoverBGImage, theme.albumTopCoverBGSprite);
  SetSpriteKey(albumSetBgImage, theme.albumSetBgSprite);
  SetSpriteKey(albumLogoTypeImage, theme.albumLogoTypeSprite);
}

void AlbumViewPanel::GenerateSetTitle(const std::string& setImage, const std::string& nameImage,
                                      int cardCollected, int totalSetCards, int indexRowParent,
                                      std::function<void()> setTitleOnClick) {
  // The row must exist already; this method picks one from rowParents and never creates it. The
  // check comes before the cast to size_t, which would turn a negative index into a huge one.
  if (indexRowParent < 0 || indexRowParent >= static_cast<int>(rowParents.size()) ||
      !setTitleTemplate) {
    engine::Log::Error("The album panel has no row ", indexRowParent, " for a set title");
    return;
  }
  engine::GameObject* root = engine::ui::Instantiate(gameObject().engine(), setTitleTemplate,
                                                     rowParents[std::size_t(indexRowParent)]);
  auto* title = root ? root->GetComponent<AlbumSetTitlePrefab>() : nullptr;
  if (title == nullptr) return;
  // Named by position, for input scripts.
  root->SetName("AlbumSetTitle" + std::to_string(AlbumSetsTitleList.size()));
  title->GenerateSetTitle(setImage, nameImage, std::move(setTitleOnClick));
  title->UpdateSetProgressBar(cardCollected, totalSetCards);
  // Appended only after the title is fully set up, so the list holds no null entries and later
  // loops can dereference them freely.
  AlbumSetsTitleList.push_back(title);
}

// The argument is a number of rows, not an index: 3 shows rows 0 to 2 and hides the rest, and 0
// hides them all.
void AlbumViewPanel::SetParentActive(int parentsToActive) {
  for (std::size_t i = 0; i < rowParents.size(); ++i)
    rowParents[i]->SetActive(static_cast<int>(i) < parentsToActive);
}

void AlbumViewPanel::SetScrollToStart() {
  if (setsScroll) setsScroll->SetVerticalNormalizedPosition(1);
}

void AlbumViewPanel::UpdateSetProgressBar(int cardCollected, int totalSetCards, int indexSet) {
  // An index with no title, such as one used before the titles are generated, is ignored.
  if (indexSet < 0 || indexSet >= static_cast<int>(AlbumSetsTitleList.size())) return;
  AlbumSetsTitleList[std::size_t(indexSet)]->UpdateSetProgressBar(cardCollected, totalSetCards);
}

void AlbumViewPanel::SetChestNotificationIcon(bool setActive) {
  if (chestNotificationIcon) chestNotificationIcon->SetActive(setActive);
}

// Titles are destroyed from the newest to the oldest. Emptying the list afterwards drops the
// dangling pointers and restarts the position names at AlbumSetTitle0.
void AlbumViewPanel::ResetCreatedAlbum() {
  for (auto it = AlbumSetsTitleList.rbegin(); it != AlbumSetsTitleList.rend(); ++it)
    gameObject().engine().Destroy(&(*it)->gameObject());
  AlbumSetsTitleList = {};
}

void AlbumViewPanel::SetChestPanelTimer(bool setActive, const std::string& timer) {
  if (changeCardPanelTimer == nullptr) return;
  changeCardPanelTimer->gameObject().SetActive(setActive);
  // The text is written only while the label is shown; a hidden label keeps its last text.
  if (setActive) changeCardPanelTimer->SetText("زمان تا آلبوم جدید :" + timer);
}

}  // namespace game

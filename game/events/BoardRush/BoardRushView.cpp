/*
 * Fills and opens the panel and keeps its countdown in step with the one on the icon. Start
 * connects the buttons that are set by then, SetRewards decides which reward rows show, and
 * ShowTime writes the time left. Each widget is optional and is checked before use.
 */
#include "game/events/BoardRush/BoardRushView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardPanel/SpriteKey.h"

namespace game {

namespace {

// Accepts null, and calls the object only when its state really changes.
void SetActive(engine::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace

void BoardRushView::Start() {
  if (BtnBoardRushIcon) {
    BtnBoardRushIcon->onClick.AddListener([this] {
      GameManager* hub = GameManager::instance();
      // The icon opens the panel only while the hub allows another roll; without a hub the click
      // does nothing.
      if (hub && hub->canRollAgain) OpenPanel();
    });
  }
  if (BlackBgButton) BlackBgButton->onClick.AddListener([this] { ClosePanel(); });
  if (BtnOk) BtnOk->onClick.AddListener([this] { ClosePanel(); });
}

void BoardRushView::SetIconActive(bool isActive) {
  if (BtnBoardRushIcon) SetActive(&BtnBoardRushIcon->gameObject(), isActive);
}

// A row's content is written only when the row is shown, so a hidden row keeps its old text or
// picture until it next pays something.
void BoardRushView::SetRewards(int diceReward, uint64_t moneyReward, int albumIndex) {
  SetActive(PanelMoneyObjectReward, moneyReward != 0);
  if (moneyReward != 0 && PanelMoneyRewardText)
    PanelMoneyRewardText->SetText(CurrencyManager::GetDigitWithSpecialChar(moneyReward, ","));
  SetActive(PanelDiceObjectReward, diceReward > 0);
  if (diceReward > 0 && PanelDiceRewardText)
    PanelDiceRewardText->SetText(CurrencyManager::GetDigitWithSpecialChar(diceReward, ","));
  const bool album = albumIndex >= 0;
  SetActive(PanelAlbumObjectReward, album);
  if (album && albumImage && albumIndex < static_cast<int>(albumSprites.size()))
    SetSpriteKey(albumImage, albumSprites[static_cast<std::size_t>(albumIndex)]);
}

void BoardRushView::ShowTime(const std::string& text) {
  if (PanelTimerText) PanelTimerText->SetText(text);
  if (TimerText) TimerText->SetText(text);
}

}  // namespace game

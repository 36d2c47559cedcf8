/*
 * Connects the taps of a shared power-up panel and writes its countdown. Start attaches the
 * listeners, so the buttons must be assigned before it runs; a part left null is skipped here and
 * in the later calls. An icon tap passes the roll gate, lets onIconOpen fill the panel and then
 * opens it.
 */
#include "game/events/LiveOps/PowerUpPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

void PowerUpPanel::Start() {
  if (icon) icon->onClick.AddListener([this] { ClickOnIcon(); });
  if (BlackBgButton) BlackBgButton->onClick.AddListener([this] { ClosePanel(); });
  if (BtnOk) BtnOk->onClick.AddListener([this] { ClosePanel(); });
}

void PowerUpPanel::ClickOnIcon() {
  GameManager* hub = GameManager::instance();
  if (hub == nullptr || !hub->canRollAgain) return;
  if (onIconOpen) onIconOpen();
  OpenPanel();
}

void PowerUpPanel::SetIconActive(bool isActive) {
  // The state is compared first, so a repeated call with the same value does not touch the object.
  if (icon && icon->gameObject().activeSelf() != isActive) icon->gameObject().SetActive(isActive);
}

void PowerUpPanel::ShowTime(const std::string& text) {
  if (panelTimerText) panelTimerText->SetText(text);
  if (iconTimerText) iconTimerText->SetText(text);
}

}  // namespace game

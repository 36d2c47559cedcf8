#include "game/board/UI/MultiPlierUI.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Features/EventFeatures.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

void MultiPlierUI::SetPanelBefroeOpen(bool isMax, int multiplier) {
  if (NormalNumberText) NormalNumberText->SetText(std::to_string(multiplier));
  GameManager* hub = GameManager::instance();
  const bool highRoller = hub && hub->highRollerController && hub->highRollerController->isRunning;
  const Look& look =
      highRoller ? (isMax ? highRollerMaxMultiPlierBgSprite : highRollerNormalMultiPlierBgSprite)
                 : (isMax ? maxMultiPlierBgSprite : normalMultiPlierBgSprite);
  if (multiPlierImage) {
    multiPlierImage->sprite = look.sprite;
    multiPlierImage->color = look.color;
  }
  if (highlight && highlight->activeSelf() != highRoller) highlight->SetActive(highRoller);
  ClosePanel();
}

void MultiPlierUI::ClosePanel() {
  if (!gameObject().activeInHierarchy()) {
    // The bar is hidden (another scene is shown): no wait can run, and no box
    // is to be seen.
    waitForClosePanel.Stop();
    if (IsShown()) CompleteClose();
    return;
  }
  StartCoroutine(waitForClosePanel, WaitForClosePanelIe());
}

engine::Routine MultiPlierUI::WaitForClosePanelIe() {
  co_await engine::Wait(kCloseDelay);
  // A refresh while the box was shut leaves it shut (and the queue alone).
  if (IsShown()) BasePanel::ClosePanel();
}

}  // namespace game

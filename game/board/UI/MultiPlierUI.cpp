#include "game/board/UI/MultiPlierUI.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/UI/MultiplierBadge.h"

namespace game {

void MultiPlierUI::SetPanelBefroeOpen(bool isMax, int multiplier) {
  if (NormalNumberText) NormalNumberText->SetText(std::to_string(multiplier));
  const bool highRoller = HighRollerRunning();
  const Look& look =
      MultiplierBadge(isMax, normalMultiPlierBgSprite, maxMultiPlierBgSprite,
                      highRollerNormalMultiPlierBgSprite, highRollerMaxMultiPlierBgSprite);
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

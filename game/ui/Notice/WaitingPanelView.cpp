/*
 * Sets the waiting cover's optional line of text, hiding the label when there is none.
 */
#include "game/ui/Notice/WaitingPanelView.h"

#include "engine/ui/Text.h"

namespace game {

void WaitingPanelView::SetDescription(const std::string& description) {
  if (descriptionText == nullptr) return;
  if (description.empty()) {
    descriptionText->gameObject().SetActive(false);
    return;
  }
  // Reactivated every time, since an earlier empty description may have hidden it.
  descriptionText->gameObject().SetActive(true);
  descriptionText->SetText(description);
}

}  // namespace game

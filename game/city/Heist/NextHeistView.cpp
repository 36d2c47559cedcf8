/*
 * Shows one of the panel's two sub-panels at each opening and passes countdown text to whichever
 * labels exist.
 */
#include "game/city/Heist/NextHeistView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void NextHeistView::Start() {
  if (closeButton) closeButton->onClick.AddListener([this] { ClosePanel(); });
  if (BlackBgButton) BlackBgButton->onClick.AddListener([this] { ClosePanel(); });
}

// Picks the sub-panel before the base class opens the panel; without a megaActive callback the
// normal one shows.
void NextHeistView::OpenPanel() {
  const bool mega = megaActive && megaActive();
  if (normalPanel.root) normalPanel.root->SetActive(!mega);
  if (megaPanel.root) megaPanel.root->SetActive(mega);
  BasePanel::OpenPanel();
}

void NextHeistView::ShowCountdown(const std::string& text) {
  if (megaIcon.countdown) megaIcon.countdown->SetText(text);
  if (megaPanel.countdown) megaPanel.countdown->SetText(text);
}

}  // namespace game

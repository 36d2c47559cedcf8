/*
 * Switches one popup between a notice face and a waiting face by setting the button, both texts
 * and the icon together. SetupPanel builds the notice face and opens it; StartDownload turns to
 * the waiting face. Widgets that are not set are skipped.
 */
#include "game/ui/ServicePanels/AddressableDownloadContentPanel.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void AddressableDownloadContentPanel::SetupPanel(std::function<void()> btnAction) {
  // Must come before the listener is added, since it removes every listener of the button.
  RestartPanel();
  if (retryButton) {
    retryButton->onClick.AddListener([action = std::move(btnAction)] {
      // Calling an empty std::function would throw.
      if (action) action();
    });
  }
  OpenPanel();
}

void AddressableDownloadContentPanel::RestartPanel() {
  if (retryButton) {
    retryButton->SetInteractable(true);
    // One action per opening, however often the panel opens.
    retryButton->onClick.RemoveAllListeners();
  }
  if (descriptionText) descriptionText->SetText(descriptionForNotice);
  if (buttonText) buttonText->SetText(retryButtonDownloading);
  SetIconState("idle");
}

void AddressableDownloadContentPanel::StartDownload() {
  if (retryButton) retryButton->SetInteractable(false);
  if (descriptionText) descriptionText->SetText(descriptionForDownloading);
  if (buttonText) buttonText->SetText(retryButtonNotic);
  SetIconState("download");
}

void AddressableDownloadContentPanel::SetIconState(const char* state) {
  iconState_ = state;
  if (buildIconAnimator) buildIconAnimator->Play(state);
}

}  // namespace game

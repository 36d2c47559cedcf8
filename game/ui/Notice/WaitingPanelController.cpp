/*
 * Passes open and close requests to the waiting view, logging an error when an open finds no view.
 */
#include "game/ui/Notice/WaitingPanelController.h"

#include "engine/core/Log.h"
#include "game/ui/Notice/WaitingPanelView.h"

namespace game {

void WaitingPanelController::OpenWaitingPanel(const std::string& description) {
  if (_view == nullptr) {
    engine::Log::Error("Waiting panel: no view in the scene; nothing is shown");
    return;
  }
  // The text is set before opening, so the cover never appears with the previous description.
  _view->SetDescription(description);
  _view->OpenPanel();
}

void WaitingPanelController::CloseWaitingPanel() {
  if (_view) _view->ClosePanel();
}

}  // namespace game

#pragma once
// Fronts the waiting cover (GameManager::waitingPanel). Callers open it with
// an empty description just before a backend request or a share, and close it
// on both the success and the failure path.

#include <string>

#include "engine/scene/Component.h"

namespace game {

class WaitingPanelView;

class WaitingPanelController : public engine::Component {
 public:
  WaitingPanelView* _view = nullptr;

  // Shows the cover, with the description when it is not empty.
  void OpenWaitingPanel(const std::string& description);
  void CloseWaitingPanel();
};

}  // namespace game

#pragma once
// The UI shell of the gameplay scene: the popup queue, the panel loader,
// keyed countdowns, the one-button notice and the waiting cover, built into
// the scene and wired into the gameplay hub (its panelManager,
// panelLoadManager, timerManager and waitingPanel). The scene build calls
// BuildUiShell once, before the scene wakes; the UI hub takes the notice.

namespace engine {
class Scene;
}

namespace game {

class GameManager;
class NoticeManager;
class PanelLoadManager;
class PanelManager;
class TimerManager;
class WaitingPanelController;
class WaitingPanelView;

struct UiShellParts {
  PanelManager* panelManager = nullptr;  // owned by the hub
  PanelLoadManager* panelLoadManager = nullptr;
  TimerManager* timerManager = nullptr;
  NoticeManager* noticeManager = nullptr;
  WaitingPanelController* waitingPanel = nullptr;
  WaitingPanelView* waitingPanelView = nullptr;
};

UiShellParts BuildUiShell(engine::Scene& scene, GameManager& hub);

}  // namespace game

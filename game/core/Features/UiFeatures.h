#pragma once
// What the hub and the features use of the UI shell: the UI hub and the panels
// reached through it, notifications, the popup queue, scene switching and
// sound. Every operation does nothing by default.

#include <functional>
#include <string>
#include <vector>

#include "game/core/GamePlay/Management/SceneType.h"
#include "game/core/GamePlay/Management/SoundType.h"

namespace engine {
class Transform;
}

namespace game {

// The UI shell's panels, queue entries and notice (game/ui), handled here by
// reference only.
class BasePanel;
class NoticeManager;
struct ReservePanelInfo;

class IBottomGameplayMenu;
class IDailyRewardScript;
class IFinishedCurrencySpecialOfferManager;
class IReportManager;
class IRewardManager;
class IShopManager;

class INotificationManager {
 public:
  virtual ~INotificationManager() = default;
  // Cancels everything scheduled, then schedules the comeback reminder.
  virtual void SetUpNotifications() {}
};

// The popup queue and the list of open panels (the UI shell's PanelManager).
// Without a UI shell nothing is open and nothing is queued.
class IPanelManager {
 public:
  virtual ~IPanelManager() = default;
  // Names of the panels open now.
  virtual std::vector<std::string> ActivePanelNames() const { return {}; }

  // Queues a popup: the one way features ask for one.
  virtual void AddPanelToReserve(const ReservePanelInfo& /*reservePanelInfo*/) {}
  // Shows the next queued popup if the rules allow.
  virtual void ActivateReservedPanels() {}
  // Called by a panel that opens.
  virtual void AddPanelToActiveList(BasePanel* /*panel*/) {}
  // Called by the closing step of every panel.
  virtual void RemovePopup(BasePanel* /*panel*/, bool /*isOpenAsReserve*/) {}
  // Runs `action` once, when no panel is open and nothing is queued.
  virtual void AddOnAllPanelsClosedAction(std::function<void()> /*action*/) {}
  // The open panels, the top one last.
  virtual const std::vector<BasePanel*>& GetActivePanelList() const;
  // A panel that is destroyed leaves the list and the queue.
  virtual void ForgetPanel(BasePanel* /*panel*/) {}
};

// The UI hub of the gameplay scene and the panels reached through it.
class IUiManager {
 public:
  virtual ~IUiManager() = default;
  virtual void SetCameraToNomrmalZoom() {}
  virtual void SetCameraToNomrmalZoomWithCurve() {}
  // The dice total of the top bar.
  virtual void UpdateDiceText() {}
  // Closes the auto-roll stop overlay.
  virtual void CloseStopActionsPanel() {}
  // The in-app review panel's check.
  virtual void CheckToOpenInAppReview() {}
  // Opens the content-download panel with `buttonAction` on its button.
  virtual void SetupDownloadContentPanel(std::function<void()> /*buttonAction*/) {}

  virtual IShopManager* shopManager() { return nullptr; }
  virtual IReportManager* reportManager() { return nullptr; }
  virtual IDailyRewardScript* dailyRewardScript() { return nullptr; }
  virtual IFinishedCurrencySpecialOfferManager* finishedCurrencySpecialOfferManager() {
    return nullptr;
  }
  virtual IBottomGameplayMenu* bottomGameplayMenu() { return nullptr; }
  // The one-button notice.
  virtual NoticeManager* noticeManager() { return nullptr; }
  // The reward panel.
  virtual IRewardManager* rewardManager() { return nullptr; }
  // Where premium-tournament crowns fly: the right-hand menu's contest icon.
  virtual engine::Transform* tournamentPremiumIcon() { return nullptr; }
  // Where quick-win tokens fly: the quick-win panel's bar token.
  virtual engine::Transform* quickWinBarToken() { return nullptr; }

  // The UI hub registered in the engine registry, else one that does nothing.
  static IUiManager& Current();
};

class ISceneController {
 public:
  virtual ~ISceneController() = default;
  using Action = std::function<void()>;
  // Additive raid and build scenes over the board, with actions run before
  // loading and after the scene has loaded (either may be empty).
  virtual void LoadSceneBuild(Action /*before*/, Action /*after*/) {}
  virtual void LoadSceneHeist(Action /*before*/, Action /*after*/) {}
  virtual void LoadSceneShutDown(Action /*before*/, Action /*after*/) {}
  // The scene the player is in.
  virtual SceneType ActiveScene() const { return SceneType::Board; }
  // The transition lock: true while no transition runs.
  virtual bool canTransit() const { return true; }
};

class ISoundManager {
 public:
  virtual ~ISoundManager() = default;
  virtual void PlayAudioClip(SoundType /*soundType*/) {}

  // The sound service registered in the engine registry, else silence.
  static ISoundManager& Current();
};

}  // namespace game

#pragma once
// What the hub and the features use of the UI shell: the UI hub and the panels
// reached through it, notifications, the popup queue, scene switching and
// sound. Every operation does nothing by default.

#include <functional>
#include <string>
#include <vector>

#include "game/core/GamePlay/Management/SoundType.h"

namespace game {

class IBottomGameplayMenu;
class IDailyRewardScript;
class IFinishedCurrencySpecialOfferManager;
class IReportManager;
class IShopManager;

class INotificationManager {
 public:
  virtual ~INotificationManager() = default;
  // Cancels everything scheduled, then schedules the comeback reminder.
  virtual void SetUpNotifications() {}
};

// The popup queue, as far as the hub asks it.
class IPanelManager {
 public:
  virtual ~IPanelManager() = default;
  // Names of the panels open now.
  virtual std::vector<std::string> ActivePanelNames() const { return {}; }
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
};

class ISoundManager {
 public:
  virtual ~ISoundManager() = default;
  virtual void PlayAudioClip(SoundType /*soundType*/) {}

  // The sound service registered in the engine registry, else silence.
  static ISoundManager& Current();
};

}  // namespace game

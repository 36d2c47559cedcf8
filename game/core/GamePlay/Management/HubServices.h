#pragma once
// What the gameplay hub and the wallet use of the features they drive whose
// components are not part of the board's own code: the roll button, pawns, the
// gameplay HUD, the UI hub, notifications, scene switching, content bundles,
// sound and the outside analytics services.
//
// Each is the narrowest interface its callers need. Every operation does
// nothing by default, so the hub runs with whatever features a scene has (and
// headless); a feature implements the interface and is wired into the scene.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/core/GamePlay/Management/SoundType.h"

namespace game {

class DailyRewardScript;
class FinishedCurrencySpecialOfferManager;
class ReportManager;
class ShopManager;

// ---- Board and dice loop ----------------------------------------------------

class IRollManager {
 public:
  virtual ~IRollManager() = default;
  // The roll button's normal look (the gate re-opened or a roll was refused).
  virtual void EnableButton() {}
  // Leaves auto-roll (switching the hub's auto-roll off).
  virtual void StopAutoRoll() {}
};

class IPawnController {
 public:
  virtual ~IPawnController() = default;
  // Creates the active pawn on its saved tile.
  virtual void InstantiatePawn() {}
};

// The bottom bar of the gameplay HUD.
class IBottomGameplayMenu {
 public:
  virtual ~IBottomGameplayMenu() = default;
  virtual void UpdateDiceMultiplierView(bool /*isMax*/, bool /*openBox*/) {}
  virtual void UpdateDiceTotalText() {}
  // The added-dice badge ("+" and the count).
  virtual void playAddDiceAnimation(int /*diceAdded*/) {}
  virtual void PlayCloseAnimation() {}
};

// ---- UI shell ----------------------------------------------------------------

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

  virtual ShopManager* shopManager() { return nullptr; }
  virtual ReportManager* reportManager() { return nullptr; }
  virtual DailyRewardScript* dailyRewardScript() { return nullptr; }
  virtual FinishedCurrencySpecialOfferManager* finishedCurrencySpecialOfferManager() {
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

// ---- Content bundles -----------------------------------------------------------

class IAddressableManager {
 public:
  virtual ~IAddressableManager() = default;
  // Look-ahead downloads of the coming boards and cities, after `delay` seconds.
  virtual void CheckForNewBoard(float /*delay*/) {}
  virtual void CheckForNewCities(float /*delay*/) {}
  virtual void LoadMapIcons() {}
  // The content-download panel's button: downloads the current city.
  virtual void DownloadContentButtonOnPanel() {}
};

// ---- Outside analytics services -------------------------------------------------

class IOutsideAnalytics {
 public:
  enum class ResourceFlow { Source, Sink };

  virtual ~IOutsideAnalytics() = default;
  // Resource and design events of the game-analytics service.
  virtual void NewResourceEvent(ResourceFlow flow, const std::string& currency, double amount,
                                const std::string& itemType, const std::string& itemId) = 0;
  virtual void NewDesignEvent(const std::string& eventName) = 0;
  // The session-recording service: its user id and the recording's dashboard link.
  virtual void SetSessionRecordingUserId(const std::string& userId) = 0;
  virtual std::string SessionRecordingUrl() = 0;
  virtual std::string DeviceUniqueIdentifier() = 0;

  // The services registered in the engine registry, else a stand-in that
  // logs each event it cannot send.
  static IOutsideAnalytics& Current();
};

}  // namespace game

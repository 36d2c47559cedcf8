#pragma once
// What the hub and the features use of the UI shell: the UI hub and the panels
// reached through it, notifications, the popup queue, scene switching, the
// transitions and sound. Every operation does nothing by default.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "game/core/GamePlay/Management/MusicType.h"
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
class AddressableDownloadContentPanel;
struct ReservePanelInfo;

class IBottomGameplayMenu;
class ICommunityTransitionPanel;
class IDailyRewardScript;
class IFinishedCurrencySpecialOfferManager;
class ILevelUpTransitionPanel;
class IMapPanelScript;
class IQuickWinViewPanel;
class IReportManager;
class IRewardManager;
class IShopManager;

// The kinds of local notification, each cancelled as a group.
enum class NotificationType : int32_t {
  ShopFreeReward = 6,
  FinishLeaderboardTournament = 7,
  QuickWinDailyTasks = 8
};
// The pictures a local notification shows.
enum class NotificationIcon : int32_t { Dice = 2, RewardBox = 7, QuickWin = 8 };

class INotificationManager {
 public:
  virtual ~INotificationManager() = default;
  // Cancels everything scheduled, then schedules the comeback reminder.
  virtual void SetUpNotifications() {}
  // Schedules a local notification for one minute after `date` (local time),
  // recorded under `type`.
  virtual void AddNotification(NotificationType /*type*/, const std::string& /*title*/,
                               const std::string& /*message*/, NotificationIcon /*icon*/,
                               const engine::DateTime& /*date*/, bool /*withLargeIcon*/) {}
  // Cancels every notification recorded under `type`.
  virtual void ResetNotification(NotificationType /*type*/) {}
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

// The kinds of the cloud transition: the raid kinds add the raid's animation
// and the rival's picture, the others show the clouds only.
enum class TransitionType : int32_t {
  Default = 0,
  Build = 1,
  Shutdown = 2,
  Heist = 3,
  MegaHeist = 4,
  BackFromRaid = 5,
};

// The full-screen transitions: the cloud curtain between the board and the
// raid scenes, and the front door to the level-up and community-chest
// transitions.
class ITransitionPanelManager {
 public:
  using Action = std::function<void()>;
  virtual ~ITransitionPanelManager() = default;
  // Covers the screen; `avatarSprite` (a sprite key, may be empty) is the
  // rival's picture of a raid kind.
  virtual void OpenCloudTransition(TransitionType /*type*/, const std::string& /*avatarSprite*/) {}
  // Uncovers the screen; the caller runs it on a component of its own.
  virtual engine::Routine ClosePanelIE() { co_return; }
  // The level-up door: `levelUpSceneAction` runs once the door has closed.
  virtual void OpenNetworthTransition(bool /*isLevelUpHappend*/, Action /*levelUpSceneAction*/,
                                      bool /*isOpenAsReserve*/) {}
  virtual void CloseNetworthTransition() {}
  // The community chest's curtain, while that feature has one.
  virtual ICommunityTransitionPanel* CommunityTransitionPanel() { return nullptr; }
};

// The auto-roll stop overlay's switch.
class IStopActionsManager {
 public:
  virtual ~IStopActionsManager() = default;
  // Whether the overlay may show (it shows while auto-roll runs).
  virtual void SetPanelState(bool /*state*/) {}
};

// The UI hub of the gameplay scene and the panels reached through it.
class IUiManager {
 public:
  virtual ~IUiManager() = default;
  // The view from the board to a scene loaded over it, and back.
  virtual void MoveFromBoard() {}
  virtual void BackToBoard(bool /*newCity*/, bool /*distributeHouse*/) {}
  // The parts of the board and its HUD a scene hides.
  virtual void SetEnvironmentState(bool /*state*/) {}
  virtual void SetActiveBoardTopPanel(bool /*state*/) {}
  virtual void SetActiveBoardBottomPanel(bool /*state*/) {}
  virtual void SetActiveSidePanel(bool /*state*/) {}
  virtual void ActiveSingleTournamentPanel(bool /*state*/) {}
  // The section of the currency bar shown next to the cash.
  virtual void ActivateHouse() {}
  virtual void ActivateShield() {}
  virtual void ActivateDice() {}
  virtual void SetCameraToNomrmalZoom() {}
  virtual void SetCameraToNomrmalZoomWithCurve() {}
  // The pawn camera's view of the jail.
  virtual void SetCameraForJail() {}
  // The pawn camera's view of a pawn being changed.
  virtual void SetCameraForChangePawn() {}
  // The dice total of the top bar.
  virtual void UpdateDiceText() {}
  // Closes the auto-roll stop overlay.
  virtual void CloseStopActionsPanel() {}
  // The in-app review panel's check.
  virtual void CheckToOpenInAppReview() {}
  // Opens the content-download panel with `buttonAction` on its button.
  virtual void SetupDownloadContentPanel(std::function<void()> /*buttonAction*/) {}
  // That panel, which the content downloads switch and close.
  virtual AddressableDownloadContentPanel* addressableDownloadContentPanel() { return nullptr; }

  virtual IShopManager* shopManager() { return nullptr; }
  virtual IReportManager* reportManager() { return nullptr; }
  virtual IDailyRewardScript* dailyRewardScript() { return nullptr; }
  virtual IFinishedCurrencySpecialOfferManager* finishedCurrencySpecialOfferManager() {
    return nullptr;
  }
  virtual IBottomGameplayMenu* bottomGameplayMenu() { return nullptr; }
  virtual IQuickWinViewPanel* quickWinViewPanel() { return nullptr; }
  // The one-button notice.
  virtual NoticeManager* noticeManager() { return nullptr; }
  // The reward panel.
  virtual IRewardManager* rewardManager() { return nullptr; }
  // The city map.
  virtual IMapPanelScript* mapPanelScript() { return nullptr; }
  // Where premium-tournament crowns fly: the right-hand menu's contest icon.
  virtual engine::Transform* tournamentPremiumIcon() { return nullptr; }
  // Where quick-win tokens fly: the quick-win panel's bar token.
  virtual engine::Transform* quickWinBarToken() { return nullptr; }
  virtual ITransitionPanelManager* transitionPanelManager() { return nullptr; }
  virtual IStopActionsManager* stopActionsManager() { return nullptr; }

  // The UI hub registered in the engine registry, else one that does nothing.
  static IUiManager& Current();
};

// The switcher of the scenes loaded over the board. One transition runs at
// a time. For every request `before` runs when it is accepted and `after`
// once the scene has loaded (or unloaded); `refused` runs instead when the
// request is refused at once (another transition runs, the scene is already
// loaded, or is not loaded), and instead of `after` when an accepted load is
// abandoned (it did not complete in time, or the scene has nothing in it).
// A caller that holds the roll gate releases it in `refused`. Any action may
// be empty. Without a switcher every request is refused.
class ISceneController {
 public:
  using Action = std::function<void()>;
  virtual ~ISceneController() = default;

  virtual void LoadSceneBuild(Action /*before*/, Action /*after*/, Action refused = {}) {
    Refuse(refused);
  }
  virtual void UnLoadSceneBuild(SceneType /*newActiveScene*/, Action /*before*/, Action /*after*/,
                                float /*unloadDelay*/, float /*transitionDelay*/,
                                Action refused = {}) {
    Refuse(refused);
  }
  virtual void LoadSceneShutdown(Action /*before*/, Action /*after*/, Action refused = {}) {
    Refuse(refused);
  }
  virtual void UnLoadSceneShutdown(Action /*before*/, Action /*after*/, Action refused = {}) {
    Refuse(refused);
  }
  virtual void LoadSceneHeist(Action /*before*/, Action /*after*/, Action refused = {}) {
    Refuse(refused);
  }
  virtual void UnLoadSceneHeist(Action /*before*/, Action /*after*/, Action refused = {}) {
    Refuse(refused);
  }
  // `currentScene`: the board or the build view, which the level-up view
  // opens from.
  virtual void LoadSceneLevelUp(SceneType /*currentScene*/, Action /*before*/, Action /*after*/,
                                Action refused = {}) {
    Refuse(refused);
  }
  virtual void UnLoadSceneLevelUp(SceneType /*newActiveScene*/, Action /*before*/, Action /*after*/,
                                  Action refused = {}) {
    Refuse(refused);
  }
  virtual void LoadSceneCommunityChest(Action /*before*/, Action /*after*/, float /*loadDelay*/,
                                       float /*transitionDelay*/, Action refused = {}) {
    Refuse(refused);
  }
  virtual void UnLoadSceneCommunityChest(Action /*before*/, Action /*after*/, float /*unloadDelay*/,
                                         float /*transitionDelay*/, Action refused = {}) {
    Refuse(refused);
  }

  // The scene the player is in.
  virtual SceneType ActiveScene() const { return SceneType::Board; }
  // The transition lock: true while no transition runs.
  virtual bool canTransit() const { return true; }
  bool SceneNotChanging() const { return canTransit(); }

 protected:
  static void Refuse(const Action& refused) {
    if (refused) refused();
  }
};

class ISoundManager {
 public:
  virtual ~ISoundManager() = default;
  virtual void PlayAudioClip(SoundType /*soundType*/) {}
  // Switches the music channel to a track.
  virtual void PlayMusic(MusicType /*musicType*/) {}

  // The sound service registered in the engine registry, else silence.
  static ISoundManager& Current();
};

}  // namespace game

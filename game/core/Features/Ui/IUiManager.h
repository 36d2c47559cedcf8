#pragma once
// The UI hub of the gameplay scene and the panels reached through it. Every operation does nothing
// by default.

#include <functional>

#include "engine/core/Math.h"
#include "game/core/config/ConfigEnums.h"

namespace engine {
class Transform;
}

namespace game {

class NoticeManager;
class AddressableDownloadContentPanel;
class IAlbumInfoPanel;
class IBottomGameplayMenu;
class IDailyRewardScript;
class IFinishedCurrencySpecialOfferManager;
class IMapPanelScript;
class IQuickWinViewPanel;
class IReportManager;
class IRewardManager;
class IShopManager;
class IStopActionsManager;
class ITransitionPanelManager;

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
  // The roll match's close-up of the board, or back from it.
  virtual void SwitchToRollMatchCamera(bool /*isZoom*/) {}
  // Where a point of the board's world shows on the screen through the board
  // camera (what flights from the board start at); none: the point itself.
  virtual engine::Vector3 ScreenPointOfBoard(engine::Vector3 world) {
    return {world.x, world.y, 0};
  }
  // The dice total of the top bar.
  virtual void UpdateDiceText() {}
  // Closes the auto-roll stop overlay.
  virtual void CloseStopActionsPanel() {}
  // The in-app review panel's check.
  virtual void CheckToOpenInAppReview() {}
  // The pawn information popup of a pawn a feature offers.
  virtual void ShowPawnInfo(config::PawnType /*pawnType*/) {}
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
  virtual IAlbumInfoPanel* albumInfoPanel() { return nullptr; }

  // The UI hub registered in the engine registry, else one that does nothing.
  static IUiManager& Current();
};

}  // namespace game

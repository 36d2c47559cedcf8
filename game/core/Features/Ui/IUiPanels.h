#pragma once
// The shared panels of the gameplay scene the UI hub hands out, and the few
// it opens or closes itself. Every operation does nothing by default.

#include <functional>

#include "game/core/config/ConfigEnums.h"

namespace game {

class AddressableDownloadContentPanel;
class IAlbumInfoPanel;
class IDailyRewardScript;
class IFinishedCurrencySpecialOfferManager;
class IMapPanelScript;
class IQuickWinViewPanel;
class IReportManager;
class IShopManager;
class IStopActionsManager;
class ITransitionPanelManager;

class IUiPanels {
 public:
  virtual ~IUiPanels() = default;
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
  virtual IQuickWinViewPanel* quickWinViewPanel() { return nullptr; }
  // The city map.
  virtual IMapPanelScript* mapPanelScript() { return nullptr; }
  virtual ITransitionPanelManager* transitionPanelManager() { return nullptr; }
  virtual IStopActionsManager* stopActionsManager() { return nullptr; }
  virtual IAlbumInfoPanel* albumInfoPanel() { return nullptr; }

  // The panels of the UI hub registered in the engine registry, else none.
  static IUiPanels& Current();
};

}  // namespace game

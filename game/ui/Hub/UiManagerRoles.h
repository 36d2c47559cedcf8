/*
 * Forwards four feature interfaces to one `UiManager`, so that features can reach the hub through
 * the registry without its class header. A single object implements all four roles and keeps no
 * state besides the reference to the hub. `Register` has to run before a feature looks a role up,
 * and `Unregister` before the object goes away. Calls pass straight through, so timing, null
 * results and side effects are those of the hub's own methods.
 */
#pragma once
// The UI hub's roles as the features see them (game/core/Features/Ui): each
// call goes to the UiManager it belongs to. The hub registers them in the
// engine registry while it lives; only UiManager.cpp includes this, so the
// many sources that reach the hub's class header do not reach the roles.

#include <utility>

#include "engine/core/Registry.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/Features/Ui/IUiNoticePanel.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/ui/Hub/UiManager.h"

namespace game {

class UiManagerRoles final : public IUiBoardView,
                             public IUiPanels,
                             public IUiRewardPanel,
                             public IUiNoticePanel {
 public:
  // Nothing is registered on construction; the owner calls `Register` when the hub is ready to
  // take calls.
  explicit UiManagerRoles(UiManager& hub) : hub_(hub) {}

  // The explicit interface type in each call converts `this` to that base, so every role is stored
  // under its own key with the matching pointer.
  void Register() {
    engine::Registry::Set<IUiBoardView>(this);
    engine::Registry::Set<IUiPanels>(this);
    engine::Registry::Set<IUiRewardPanel>(this);
    engine::Registry::Set<IUiNoticePanel>(this);
  }
  // Must name the same interfaces as `Register`. A role added there but forgotten here would leave
  // the registry pointing at a destroyed object.
  void Unregister() {
    engine::Registry::ClearIf<IUiBoardView>(this);
    engine::Registry::ClearIf<IUiPanels>(this);
    engine::Registry::ClearIf<IUiRewardPanel>(this);
    engine::Registry::ClearIf<IUiNoticePanel>(this);
  }

  // ---- the board view ----
  void MoveFromBoard() override { hub_.MoveFromBoard(); }
  // Returns at once while the hub's coroutine plays the sequence over many frames; the board is
  // not ready when this call comes back.
  void BackToBoard(bool newCity, bool distributeHouse) override {
    hub_.BackToBoard(newCity, distributeHouse);
  }
  void SetEnvironmentState(bool state) override { hub_.SetEnvironmentState(state); }
  void SetActiveBoardTopPanel(bool state) override { hub_.SetActiveBoardTopPanel(state); }
  void SetActiveBoardBottomPanel(bool state) override { hub_.SetActiveBoardBottomPanel(state); }
  // Showing the side menus starts a reveal button by button, while hiding them takes effect
  // immediately.
  void SetActiveSidePanel(bool state) override { hub_.SetActiveSidePanel(state); }
  void ActiveSingleTournamentPanel(bool state) override { hub_.ActiveSingleTournamentPanel(state); }
  void ActivateHouse() override { hub_.ActivateHouse(); }
  void ActivateShield() override { hub_.ActivateShield(); }
  void ActivateDice() override { hub_.ActivateDice(); }
  void UpdateDiceText() override { hub_.UpdateDiceText(); }
  // May be null, so callers check it, as the hub does itself.
  IBottomGameplayMenu* bottomGameplayMenu() override { return hub_.bottomGameplayMenu(); }
  // Snaps offset and zoom in this call; the curve version below reaches the same targets over
  // about a second.
  void SetCameraToNomrmalZoom() override { hub_.SetCameraToNomrmalZoom(); }
  void SetCameraToNomrmalZoomWithCurve() override { hub_.SetCameraToNomrmalZoomWithCurve(); }
  void SetCameraForJail() override { hub_.SetCameraForJail(); }
  void SetCameraForChangePawn() override { hub_.SetCameraForChangePawn(); }
  // Only starts the switch; the wait that follows it inside the hub is not visible to the caller.
  void SwitchToRollMatchCamera(bool isZoom) override { hub_.SwitchToRollMatchCamera(isZoom); }
  engine::Vector3 ScreenPointOfBoard(engine::Vector3 world) override {
    return hub_.ScreenPointOfBoard(world);
  }
  engine::Transform* quickWinBarToken() override { return hub_.quickWinBarToken(); }

  // ---- the panels ----
  void CheckToOpenInAppReview() override { hub_.CheckToOpenInAppReview(); }
  void ShowPawnInfo(config::PawnType pawnType) override { hub_.ShowPawnInfo(pawnType); }
  // Taken by value and moved on, so the callback's captures are not copied a second time on the
  // way to the hub.
  void SetupDownloadContentPanel(std::function<void()> buttonAction) override {
    hub_.SetupDownloadContentPanel(std::move(buttonAction));
  }
  AddressableDownloadContentPanel* addressableDownloadContentPanel() override {
    return hub_.addressableDownloadContentPanel();
  }
  IShopManager* shopManager() override { return hub_.shopManager(); }
  IReportManager* reportManager() override { return hub_.reportManager(); }
  IDailyRewardScript* dailyRewardScript() override { return hub_.dailyRewardScript(); }
  IFinishedCurrencySpecialOfferManager* finishedCurrencySpecialOfferManager() override {
    return hub_.finishedCurrencySpecialOfferManager();
  }
  IQuickWinViewPanel* quickWinViewPanel() override { return hub_.quickWinViewPanel(); }
  IMapPanelScript* mapPanelScript() override { return hub_.mapPanelScript(); }
  ITransitionPanelManager* transitionPanelManager() override {
    return hub_.transitionPanelManager();
  }
  IStopActionsManager* stopActionsManager() override { return hub_.stopActionsManager(); }
  IAlbumInfoPanel* albumInfoPanel() override { return hub_.albumInfoPanel(); }

  // ---- the reward panel and the notice ----
  IRewardManager* rewardManager() override { return hub_.rewardManager(); }
  NoticeManager* noticeManager() override { return hub_.noticeManager(); }

 private:
  // Not owned: the hub must outlive this object, since every call goes through the reference.
  UiManager& hub_;
};

}  // namespace game

#pragma once
// The popup queue and the list of open panels, owned by the gameplay hub
// (GameManager::panelManager) for as long as the hub lives; nothing is saved.
//
// Features queue a popup with AddPanelToReserve; the queue shows one at a
// time, only entries for the scene the player is in, the highest panel
// priority first and, among equals, the one queued first. While any panel is
// open the queue waits, unless an entry asks to be tried at once. Panels
// opened by a button enter the list of open panels when they open.
//
//   hub->panelManager->AddPanelToReserve(
//       ReservePanelInfo(rewardPanel, nullptr, SceneType::Board, false, true));

#include <functional>
#include <string>
#include <vector>

#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/GamePlay/Management/SceneType.h"
#include "game/ui/Panels/ReservePanelInfo.h"

namespace game {

class ISceneController;

class PanelManager final : public IPanelManager {
 public:
  // The scene switcher as it is now (the active scene and the transition
  // lock); without one the player is on the board and transitions are free.
  using SceneSource = std::function<const ISceneController*()>;

  explicit PanelManager(SceneSource sceneSource = {});

  // Open panels; the last is the top panel.
  std::vector<BasePanel*> ActivePanelList;
  // Queued popups in the order queued; an entry stays while its panel shows.
  std::vector<ReservePanelInfo> ReservePanelList;
  bool showingReservePanel = false;
  // Run once when nothing is open and nothing is queued.
  std::vector<std::function<void()>> afterCloseAllPanels;

  std::vector<std::string> ActivePanelNames() const override;
  void AddPanelToReserve(const ReservePanelInfo& reservePanelInfo) override;
  void ActivateReservedPanels() override;
  void AddPanelToActiveList(BasePanel* panel) override;
  void RemovePopup(BasePanel* panel, bool isOpenAsReserve) override;
  void AddOnAllPanelsClosedAction(std::function<void()> action) override;
  const std::vector<BasePanel*>& GetActivePanelList() const override { return ActivePanelList; }
  void ForgetPanel(BasePanel* panel) override;

 private:
  SceneType ActiveScene() const;
  bool CanTransit() const;
  void RunAllClosedActions();

  SceneSource sceneSource_;
  uint64_t nextSequence_ = 1;
  // The entry shown now (its Sequence), so a panel queued more than once
  // drops the entry it was shown for.
  uint64_t showingSequence_ = 0;
};

}  // namespace game

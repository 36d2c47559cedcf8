#include "game/ui/Panels/PanelManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/ui/Panels/BasePanel.h"

namespace game {

PanelManager::PanelManager(SceneSource sceneSource) : sceneSource_(std::move(sceneSource)) {}

SceneType PanelManager::ActiveScene() const {
  const ISceneController* scenes = sceneSource_ ? sceneSource_() : nullptr;
  return scenes ? scenes->ActiveScene() : SceneType::Board;
}

bool PanelManager::CanTransit() const {
  const ISceneController* scenes = sceneSource_ ? sceneSource_() : nullptr;
  return scenes ? scenes->canTransit() : true;
}

std::vector<std::string> PanelManager::ActivePanelNames() const {
  std::vector<std::string> names;
  for (const BasePanel* panel : ActivePanelList) names.push_back(panel->gameObject().name());
  return names;
}

void PanelManager::AddPanelToReserve(const ReservePanelInfo& reservePanelInfo) {
  if (reservePanelInfo.Panel == nullptr) {
    engine::Log::Error("A popup without a panel was queued; it is dropped");
    return;
  }
  ReservePanelList.push_back(reservePanelInfo);
  ReservePanelList.back().Sequence = nextSequence_++;
  if (reservePanelInfo.ActiveNow || (ActivePanelList.empty() && CanTransit()))
    ActivateReservedPanels();
}

void PanelManager::ActivateReservedPanels() {
  if (showingReservePanel) return;
  const SceneType scene = ActiveScene();
  auto chosen = ReservePanelList.end();
  for (auto it = ReservePanelList.begin(); it != ReservePanelList.end(); ++it) {
    if (it->Scene != scene) continue;
    // Read now: the first entry of the highest priority wins.
    if (chosen == ReservePanelList.end() || it->Panel->PriorityLevel > chosen->Panel->PriorityLevel)
      chosen = it;
  }
  if (chosen == ReservePanelList.end()) return;
  showingReservePanel = true;
  showingSequence_ = chosen->Sequence;
  // A copy: OnActivate may queue or close panels and so change the list.
  const ReservePanelInfo entry = *chosen;
  if (entry.OnActivate) entry.OnActivate();
  if (entry.AutoOpen) {
    entry.Panel->isOpenAsReserve = true;
    entry.Panel->OpenPanel();
    return;
  }
  if (entry.Panel->isOpenAsReserve) return;
  // The entry's activation did not open its panel as the queued popup, so no
  // close would ever release the queue: drop the entry and go on.
  engine::Log::Error("The queued popup ", entry.Panel->gameObject().name(),
                     " was not opened by its activation; the queue goes on without it");
  auto stale =
      std::find_if(ReservePanelList.begin(), ReservePanelList.end(),
                   [&](const ReservePanelInfo& e) { return e.Sequence == entry.Sequence; });
  if (stale != ReservePanelList.end()) ReservePanelList.erase(stale);
  showingReservePanel = false;
  showingSequence_ = 0;
  ActivateReservedPanels();
}

void PanelManager::AddPanelToActiveList(BasePanel* panel) {
  if (!ActivePanelList.empty()) {
    BasePanel* top = ActivePanelList.back();
    // It stays listed until its close has run.
    if (top != panel && top->Behavior == PanelBehavior::CloseOnNewPanel && !top->IsClosing())
      top->ClosePanel();
  }
  std::erase(ActivePanelList, panel);
  ActivePanelList.push_back(panel);
}

void PanelManager::RemovePopup(BasePanel* panel, bool isOpenAsReserve) {
  if (auto it = std::find(ActivePanelList.begin(), ActivePanelList.end(), panel);
      it != ActivePanelList.end())
    ActivePanelList.erase(it);
  if (isOpenAsReserve) {
    // The entry it was shown for; the first of the panel's entries when that
    // one is gone.
    auto entry = std::find_if(ReservePanelList.begin(), ReservePanelList.end(),
                              [&](const ReservePanelInfo& e) {
                                return e.Panel == panel && e.Sequence == showingSequence_;
                              });
    if (entry == ReservePanelList.end())
      entry = std::find_if(ReservePanelList.begin(), ReservePanelList.end(),
                           [&](const ReservePanelInfo& e) { return e.Panel == panel; });
    if (entry != ReservePanelList.end()) {
      ReservePanelList.erase(entry);
    } else {
      engine::Log::Error("Could not find ", panel->gameObject().name(),
                         " in reserve panel List. but isOpenAsReserve was true.");
    }
    showingReservePanel = false;
    showingSequence_ = 0;
    ActivateReservedPanels();
  } else if (ActivePanelList.empty() && CanTransit()) {
    ActivateReservedPanels();
  }
  if (ActivePanelList.empty() && ReservePanelList.empty() && !afterCloseAllPanels.empty())
    RunAllClosedActions();
}

void PanelManager::RunAllClosedActions() {
  // Taken out first, so an action that registers another cannot disturb the
  // run; the new one waits for the next time everything is closed.
  std::vector<std::function<void()>> actions;
  actions.swap(afterCloseAllPanels);
  for (const auto& action : actions)
    if (action) action();
}

void PanelManager::AddOnAllPanelsClosedAction(std::function<void()> action) {
  afterCloseAllPanels.push_back(std::move(action));
}

void PanelManager::ForgetPanel(BasePanel* panel) {
  std::erase(ActivePanelList, panel);
  std::erase_if(ReservePanelList, [&](const ReservePanelInfo& e) { return e.Panel == panel; });
  if (panel->isOpenAsReserve) {
    showingReservePanel = false;
    showingSequence_ = 0;
  }
}

}  // namespace game

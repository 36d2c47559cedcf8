#pragma once
// The popup queue and the list of open panels. Every operation does nothing by default.

#include <functional>
#include <string>
#include <vector>

namespace game {

class BasePanel;
struct ReservePanelInfo;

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

}  // namespace game

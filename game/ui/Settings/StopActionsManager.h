#pragma once
// The auto-roll stop overlay: while auto-roll runs it covers the board (a tap
// anywhere on it, or on its stop button, stops auto-roll), disables the
// buttons that must wait for the end of auto-roll and the offers' board
// icons, and makes its own side buttons usable. Stop mode has one way out,
// `LeaveStopMode`: the overlay's tap and every other end of auto-roll pass
// through it, so the buttons always come back.

#include <functional>
#include <vector>

#include "game/core/Features/Ui/IStopActionsManager.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
}

namespace game {

class StopActionsManager : public BasePanel, public IStopActionsManager {
 public:
  // Under the HUD, over the board: the top bar and the side menus stay usable.
  static constexpr int kOverlaySortOrder = 5;

  engine::ui::Button* leftMenuBtn = nullptr;
  engine::ui::Button* rightMenuBtn = nullptr;
  std::vector<engine::ui::Button*> disableButtons;
  std::vector<engine::ui::Button*> mixedOfferIcons;
  bool isActive = false;
  bool panelState = true;
  std::function<void()> toDoOnClick;

  void SetupStopAction(std::function<void()> action) override;
  void SetUpButtons();
  void SetPanelState(bool state) override;
  // The overlay's tap: leaves stop mode and runs the remembered action.
  void ResumeAllActions();
  void EndStopMode() override { LeaveStopMode(); }
  void AddMixOfferBtn(engine::ui::Button* mixOfferIcon) override;
  void RemoveMixOfferBtn(engine::ui::Button* mixOfferIcon) override;

 private:
  // Stop mode off: the buttons as they were before it, the overlay closed.
  // Does nothing while stop mode is off.
  void LeaveStopMode();
  void SetButtons(bool stopMode);
};

}  // namespace game

#pragma once
// The panel shown when the city's last landmark is complete. Its one button
// closes it, plays the camera's completed-city shot and, 1.5 s later, starts
// the map's unlock sequence, which leaves the build view for the board in the
// new city.

#include "engine/routine/Routine.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
}

namespace game {

class IMapPanelScript;

class FullUpgradedCity : public BasePanel {
 public:
  static constexpr double kUnlockDelay = 1.5;

  engine::ui::Button* goBtn = nullptr;
  // The map whose unlock sequence follows (the gameplay scene's).
  IMapPanelScript* map = nullptr;

  void Go();

 protected:
  void Start() override;

 private:
  engine::Routine UnlockAfterDelay();
  engine::RoutineHandle unlockCor_;
};

}  // namespace game

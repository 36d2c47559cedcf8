#pragma once
// High roller's panel and HUD icon, and its badge by the bottom menu's
// multiplier, which plays "Idle Max" while the multiplier is at the top of
// its ladder, else "Idle".

#include <string>

#include "game/events/LiveOps/PowerUpPanel.h"

namespace game {

class HighRollerView : public PowerUpPanel {
 public:
  static constexpr const char* kIdle = "Idle";
  static constexpr const char* kIdleMax = "Idle Max";

  engine::GameObject* HighRollerInBottomPanel = nullptr;
  engine::ui::Text* badgeText = nullptr;

  // Shows or hides the badge and the icon; the badge plays its idle state.
  void SetHighRollerStatus(bool active, bool isMax);
  // After 0.1 s the badge plays the idle state of `isMax`; a newer change
  // replaces a pending one.
  void ChangeMultiplier(bool isMax);
  // The badge's state ("Idle" or "Idle Max").
  const std::string& BadgeState() const { return badgeState_; }

 private:
  engine::Routine PlayBadge(bool isMax);
  void SetBadge(bool isMax);

  std::string badgeState_;
  engine::RoutineHandle changeCor_;
};

}  // namespace game

#pragma once
// The level-up door: a full-screen panel of the gameplay scene that closes
// over the screen before the level-up scene is switched to or from, runs the
// action that switches, and opens again when the scene switcher closes it.
// Its XP variant (a level-up, opened by the popup queue) takes 1.5 s to cover
// and 1.1 s to uncover; the door variant (the net-worth view) 0.6 s and 0.5 s.
//
//   door->OpenTransition(true, [] { /* load the level-up scene */ }, true);
//   door->ClosePanel();   // the scene controller, once the scene is in

#include <functional>

#include "engine/routine/Routine.h"
#include "game/core/Features/Reward/ILevelUpTransitionPanel.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine {
class Scene;
}
namespace engine::ui {
class Text;
}

namespace game {

class LevelUpTransitionPanel : public BasePanel, public ILevelUpTransitionPanel {
 public:
  static constexpr double kXpCloseWait = 0.8;
  static constexpr double kXpIntroWait = 0.7;
  static constexpr double kDoorCloseWait = 0.6;
  static constexpr double kXpOpenWait = 1.1;
  static constexpr double kDoorOpenWait = 0.5;

  // Run once the screen is covered.
  std::function<void()> levelUpSceneAction;
  // The XP variant rather than the door variant.
  bool levelUpTransition = false;
  // The two looks: the XP star and the plain doors.
  engine::GameObject* xpLook = nullptr;
  engine::GameObject* doorLook = nullptr;

  void OpenTransition(bool isFromLevelUp, std::function<void()> levelUpSceneAction,
                      bool isOpenAsReserve) override;
  void ClosePanel() override;

  // The door is uncovering the screen.
  bool IsDoorOpening() const { return closeCor_.IsRunning(); }
  // The door covers the screen and its action has run or is about to.
  bool IsCovering() const { return IsShown() && !openCor_.IsRunning() && !IsDoorOpening(); }

 protected:
  void Awake() override;

 private:
  engine::Routine CoverIE();
  engine::Routine UncoverIE();

  engine::RoutineHandle openCor_;
  engine::RoutineHandle closeCor_;
};

// Builds the door in `scene`, under `parent` when given (hidden until it opens).
LevelUpTransitionPanel* BuildLevelUpTransitionPanel(engine::Scene& scene,
                                                    engine::GameObject* parent);

}  // namespace game

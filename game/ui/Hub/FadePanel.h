#pragma once
// A full-screen fade: the city map opens it (without sound) and closes it
// around the unlock of a new city. The cover eases in on opening and out on
// closing; the panel hides once it is clear.

#include "engine/routine/Routine.h"
#include "game/ui/Panels/BasePanel.h"

namespace game {

class FadeCover;

class FadePanel : public BasePanel {
 public:
  FadeCover* cover = nullptr;

  using BasePanel::OpenPanel;
  void OpenPanel(bool hasSound) override;
  void ClosePanel() override;

 private:
  engine::Routine FadeOutRoutine();
  engine::RoutineHandle fadeOut_;
};

}  // namespace game

#pragma once
// The credits: a list that scrolls from top to bottom at `scrollSpeed` (a
// fraction of the list a second) and starts again from the top; closing
// stops it, the next opening starts from the top.

#include "engine/routine/Routine.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class ScrollRect;
}

namespace game {

class CreatorsPanel : public BasePanel {
 public:
  engine::ui::ScrollRect* scrollRect = nullptr;
  float scrollSpeed = 0.1f;
  engine::RoutineHandle scrollCoroutine;

  void StartScrollAnimation();
  engine::Routine ScrollRoutine();

 protected:
  void Start() override;
};

}  // namespace game

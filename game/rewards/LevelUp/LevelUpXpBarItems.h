#pragma once
// The short XP bar between two cards of the level column: it fills in
// `fillDuration` seconds when its level is reached, and shows full for a
// level reached before.

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Image;
}

namespace game {

class LevelUpXpBarItems : public engine::Component {
 public:
  engine::ui::Image* fillXpImage = nullptr;
  float fillDuration = 1;

  void FillXp();
  void FullFill();
  float Fill() const;

 private:
  engine::Routine FillIE();
  engine::RoutineHandle fillCor_;
};

// Builds a bar under `parent`, empty.
LevelUpXpBarItems* BuildLevelUpXpBar(engine::GameObject* parent, int index);

}  // namespace game

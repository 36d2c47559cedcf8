#pragma once
// The piggy bank's icon on the board: the dice inside (counted up over half a
// second when a double fills it) or the full label, and the countdown. Its
// tap is the controller's.

#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class PiggyBankIcon : public engine::Component {
 public:
  engine::ui::Text* diceCountText = nullptr;
  engine::ui::Text* timerText = nullptr;
  engine::GameObject* fullLabel = nullptr;
  engine::GameObject* diceGroup = nullptr;
  engine::GameObject* iconRoot = nullptr;
  engine::anim::Animator* iconAnimator = nullptr;
  double countDuration = 0.5;
  engine::RoutineHandle countRoutine;
  // The icon's tap ("PiggyBankIcon").
  engine::ui::Button* button = nullptr;

  void SetIcon(bool isActive, int diceCount, bool isFull);
  void SetIconFullOrNot(bool isFull, int diceCount);
  void AddDice(int diceFrom, int diceTo, bool isFull);
  void SetTimer(const std::string& text);
  // The count shown at `elapsed` seconds of a count from `from` to `to`.
  static int CountAt(int from, int to, double elapsed, double duration);

 private:
  engine::Routine Count(int diceFrom, int diceTo);
};

}  // namespace game

#pragma once
// Sits on a die that the wallet's animations show (the dice flying to their
// counter): when the die starts, its animator plays one of `animationNames`,
// drawn at random with the engine's seeded source, so a flight of dice
// tumbles in different ways. While the state runs the die turns through it
// (one full turn per state, the direction by the state's place in the list).
//
//   auto* dice = icon->AddComponent<DiceAnimationForCurrencyManager>();
//   dice->diceAnimator = animator;
//   dice->animationNames = {"rollForward", "rollBack", "tumble"};

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine::anim {
class Animator;
}

namespace game {

class DiceAnimationForCurrencyManager : public engine::Component {
 public:
  // The animator controller of the wallet's flying dice (its clips are the states).
  static constexpr const char* kController = "FlyingDice";

  engine::anim::Animator* diceAnimator = nullptr;
  std::vector<std::string> animationNames;

  // The state played at the start ("" before it, or when there was none to play).
  const std::string& playedState() const { return played_; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  std::string played_;
  int playedIndex_ = -1;
};

}  // namespace game

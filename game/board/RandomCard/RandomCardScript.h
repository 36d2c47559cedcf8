#pragma once
// One chance card on the board: dealt face down, turned over by the first
// click and claimed by the second, which runs its effect and closes it.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/board/Board/AnimState.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class RandomCardScript : public engine::Component {
 public:
  static constexpr double kClickableAgainDelay = 0.4;
  static constexpr double kCloseDelay = 0.3;

  AnimState cardAnimator;  // "Flip", "Close"
  std::function<void()> lastEvent;
  engine::ui::Text* multiplierText = nullptr;
  engine::ui::Text* rewardText = nullptr;
  engine::ui::Image* multiPlierImage = nullptr;
  std::string normalMultiSprite = "card/multi_normal";
  std::string maxMultiSprite = "card/multi_max";
  std::string highRollerNormalMultiPlierBgSprite = "card/multi_highroller";
  std::string highRollerMaxMultiPlierBgSprite = "card/multi_highroller_max";
  // The badge shown now (one of the four above).
  std::string multiplierBadge;
  // The face shown before the flip, and the one after it.
  engine::GameObject* backFace = nullptr;
  engine::GameObject* frontFace = nullptr;
  engine::GameObject* parent = nullptr;
  bool flipped = false;
  bool clickable = false;
  // Claimed: the effect has run and the card is closing.
  bool claimed = false;

  void Initialize(std::function<void()> effect, engine::GameObject* container, uint64_t reward);
  void Clicked();
  // Turns over without the sound.
  void FlipCard();
  void CloseCard();

 private:
  engine::Routine ClickableAgain();
  engine::Routine CloseRoutine();
  engine::RoutineHandle clickableCor_;
  engine::RoutineHandle closeCor_;
};

}  // namespace game

#pragma once
// One city's entry on the map: its name, its icon (with the locked look laid
// over it), the player's pawn while it is the current city, the walk to the
// next entry, the lock and the visit button of a finished city.

#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine::anim {
class Animator;
class SkeletonAnimation;
}  // namespace engine::anim
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class CityOnMapPanelScript : public engine::Component {
 public:
  engine::ui::Text* CityNameTxt = nullptr;
  engine::ui::Image* CitySpriteActive = nullptr;
  engine::ui::Image* CitySpriteDeActive = nullptr;
  engine::ui::Image* pawnImage = nullptr;
  engine::GameObject* Pawn = nullptr;
  engine::anim::Animator* TileAnimation = nullptr;
  engine::anim::Animator* CityImageAnimator = nullptr;
  engine::ui::Button* VisitBtn = nullptr;
  engine::anim::SkeletonAnimation* lockIcon = nullptr;

  void SetCitySprites(const std::string& deActiveSprite, const std::string& activeSprite);
  void SetCityToActive();
  void SetCityToDeactive();
  void UnLockCity();
  void SetCityText(const std::string& txtName);
  void ActivePawn();
  void DeactivePawn();
  void MoveCharacterAnimation();
  void SetVisitBtn(std::function<void()> visitAction);
  void SetVisitBtnState(bool state);

  bool IsLocked() const;

 private:
  engine::Routine MoveNextFrame();
  engine::RoutineHandle moveCor_;
};

}  // namespace game

#pragma once
// One of the colour wheel's ten prize slots: one face shown at a time (cash,
// dice, album pack or chest) and its animation state.

#include <string>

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

class ColorWheelItem : public engine::Component {
 public:
  engine::GameObject* moneyReward = nullptr;
  engine::GameObject* diceReward = nullptr;
  engine::GameObject* albumReward = nullptr;
  engine::GameObject* chestReward = nullptr;
  engine::ui::Text* moneyRewardText = nullptr;
  engine::ui::Text* diceRewardText = nullptr;
  engine::ui::Image* albumImage = nullptr;
  engine::ui::Image* chestImage = nullptr;
  engine::ui::Image* background = nullptr;  // lit while the pointer passes
  AnimState tileAnimator;                   // "bright", "disable", "enable", "idle"
  // The picture a face shows (a sprite key), for the album and chest faces.
  std::string shownSprite;

  void SetMoneyReward(const std::string& moneyText);
  void SetDiceReward(const std::string& diceText);
  void SetAlbumReward(const std::string& albumSprite);
  void SetChest(const std::string& chestSprite);
  void PlayShine() { tileAnimator.Play("bright"); }
  void PlayDisableAnimation() { tileAnimator.Play("disable"); }
  void PlayTurnToNormal() { tileAnimator.Play("enable"); }
  void PlayIlde() { tileAnimator.Play("idle"); }

 private:
  void ShowOnly(engine::GameObject* face);
};

}  // namespace game

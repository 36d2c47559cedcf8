#pragma once
// One level pip of a building card: lit when the level is built, marked when
// the landmark is damaged at it.

#include "engine/scene/Component.h"

namespace game {

class BuildingLevel : public engine::Component {
 public:
  engine::GameObject* highLight = nullptr;
  engine::GameObject* damaged = nullptr;

  void SetHighlight(bool on) {
    if (highLight) highLight->SetActive(on);
  }
  void SetDamaged(bool on) {
    if (damaged) damaged->SetActive(on);
  }
};

}  // namespace game

#pragma once
// The crown badge of a pack or offer: shown, with the crowns the price earns,
// only while the premium contest runs.

#include <cstdint>
#include <string>

#include "engine/render/Types.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace game {

struct PackCrownBadge {
  engine::GameObject* root = nullptr;
  engine::ui::Text* count = nullptr;
  void SetActive(bool isActive, const std::string& crownCount);
  // Shown with the crowns `price` earns while the premium contest runs.
  void ShowForPrice(int32_t price);
};

// A hidden badge under `parent` at `at` from its centre.
PackCrownBadge BuildPackCrownBadge(engine::GameObject* parent, engine::Vector2 at);

}  // namespace game

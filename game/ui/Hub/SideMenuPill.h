#pragma once
// The pills under a side-menu icon (a countdown, a reward, a contest's
// status), placed alike for every feature: the first row right under the
// icon, the second under that. An icon's countdown takes the first row; one
// without a countdown puts its one pill there. The pills are narrower than
// the icons' pitch, so pills of neighbouring icons never meet whatever
// features run at once.

#include <string>

#include "engine/core/Math.h"
#include "engine/image/Color.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game::sidemenu {

// The side menus' round buttons: their size and the distance between
// neighbours' centres.
inline constexpr float kIconDiameter = 100;
inline constexpr float kIconPitch = 120;

inline constexpr engine::Vector2 kPillSize{112, 34};
inline constexpr engine::Color kPillBack{38, 50, 56, 230};
static_assert(kPillSize.x < kIconPitch, "neighbours' pills must keep apart");

enum class PillRow { First, Second };

// The pill's centre from its icon's centre (y grows downwards).
engine::Vector2 PillOffset(PillRow row);

// A pill under `icon` named `name`, taking no taps.
engine::ui::Image* CreatePill(engine::GameObject* icon, const std::string& name, PillRow row,
                              engine::Color back = kPillBack);

// A pill with a centred one-line text named `textName` that shrinks to fit.
engine::ui::Text* CreatePillText(engine::GameObject* icon, const std::string& pillName,
                                 const std::string& textName, PillRow row, engine::Color ink,
                                 engine::Color back = kPillBack);

}  // namespace game::sidemenu

#pragma once
// Pictures are named by sprite keys; without art a key is shown as a colour
// of its own, so two rivals are told apart on the screen.

#include <string>

#include "engine/render/Types.h"

namespace game {

// A stable, fairly saturated colour for a sprite key; grey for no key.
engine::Color AvatarColor(const std::string& spriteKey);

}  // namespace game

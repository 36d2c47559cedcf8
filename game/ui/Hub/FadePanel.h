#pragma once
// A full-screen fade: the city map opens it (without sound) and closes it
// around the unlock of a new city. A panel with nothing of its own.

#include "game/ui/Panels/BasePanel.h"

namespace game {

class FadePanel : public BasePanel {};

}  // namespace game

#pragma once
// Sprite keys are shown by the UI layer; this name stays for the views that
// include it here.

#include "game/ui/Pictures/SpriteKey.h"

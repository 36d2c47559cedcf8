#pragma once
// The settings menu and the small service panels it and the hub open (the
// support links, the credits, the review prompt, the pawn information).

#include "game/core/GamePlay/Management/GameplaySceneBuild.h"

namespace game {

class UiManager;

// Builds them under `panels`, puts them on the UI hub and binds the top
// bar's menu button to the menu.
void BuildSettingPanels(GameplaySceneBuild& build, UiManager& hub, engine::GameObject* panels);

}  // namespace game

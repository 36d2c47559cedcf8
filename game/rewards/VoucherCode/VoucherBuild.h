#pragma once
// The gift-code panel, under the scene's panels.

#include "game/core/GamePlay/Management/GameplaySceneBuild.h"

namespace game {

class VoucherPanel;

VoucherPanel* BuildVoucherPanel(GameplaySceneBuild& build, engine::GameObject* panels);

}  // namespace game

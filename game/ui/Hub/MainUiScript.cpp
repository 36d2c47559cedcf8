/*
 * Writes the stored multiplier into the label, 5 as "5x"; without a label or a DataManager nothing
 * changes.
 */
#include "game/ui/Hub/MainUiScript.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/core/GamePlay/Management/DataManager.h"

namespace game {

void MainUiScript::UpdateDiceMultiplierNumber() {
  DataManager* data = DataManager::Instance();
  if (txtDiceMultiplier && data)
    txtDiceMultiplier->SetText(std::to_string(data->GetGameMultiplier()) + "x");
}

}  // namespace game

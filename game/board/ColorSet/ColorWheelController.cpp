#include "game/board/ColorSet/ColorWheelController.h"

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

void ColorWheelController::GetWheelReward(const std::vector<TileColor>& colors,
                                          bool continueRollDice) {
  engine::Log::Info("Colour wheel: not built yet (", colors.size(), " colours)");
  if (continueRollDice)
    if (GameManager* hub = GameManager::instance()) hub->ContinueRollDice(true);
}

}  // namespace game

/*
 * Reads and deletes the two saved faces by their slot numbers, 1 and 2; both are deleted together
 * so that the next pair is drawn whole.
 */
#include "game/events/RollMatch/RollMatchModel.h"

#include "game/core/GamePlay/Management/DataManager.h"

namespace game {

int RollMatchModel::FirstDice() const {
  return data_->GetRollMatchDice(1);
}

int RollMatchModel::SecondDice() const {
  return data_->GetRollMatchDice(2);
}

void RollMatchModel::ResetDices() {
  data_->DeleteRollMatchDice(1);
  data_->DeleteRollMatchDice(2);
}

}  // namespace game

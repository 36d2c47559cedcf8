/*
 * Holds the shown values and tells the bound actions about changes; a setter given the value
 * already held does nothing, so an action bound later sees nothing until a change or
 * ForceExecuteActions.
 */
#include "game/city/Heist/NextHeistModel.h"

#include <utility>

namespace game {

void NextHeistModel::SetIsMaxMultiplier(bool value) {
  if (value == isMaxMultiplier_) return;
  isMaxMultiplier_ = value;
  Run(OnMultiplierChange);
}

void NextHeistModel::SetMultiplier(int32_t value) {
  if (value == multiplier_) return;
  multiplier_ = value;
  Run(OnMultiplierChange);
}

void NextHeistModel::SetRewardAmount(uint64_t value) {
  if (value == rewardAmount_) return;
  rewardAmount_ = value;
  Run(OnRewardChange);
}

void NextHeistModel::SetRivalInfo(RivalInfo value) {
  if (value == rivalInfo_) return;
  rivalInfo_ = std::move(value);
  Run(OnRivalInfoChange);
}

// Only the callbacks go; the values stay, ready for ForceExecuteActions after a rebind.
void NextHeistModel::ClearActions() {
  OnMultiplierChange = nullptr;
  OnRewardChange = nullptr;
  OnRivalInfoChange = nullptr;
}

void NextHeistModel::ForceExecuteActions() {
  Run(OnMultiplierChange);
  Run(OnRewardChange);
  Run(OnRivalInfoChange);
}

}  // namespace game

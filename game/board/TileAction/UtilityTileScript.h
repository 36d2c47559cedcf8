#pragma once
// A utility: pays cash per pip of the thrown sum.

#include <string>

#include "game/board/Board/BoardTile.h"
#include "game/core/config/UtilityTileDataSO.h"

namespace game {

class DiceManager;

class UtilityTileScript : public BoardTile {
 public:
  // The dice whose pips the utility pays for (wired with the board).
  DiceManager* diceManager = nullptr;
  const config::UtilityTileDataSO* utilityTileDataSO = nullptr;
  std::string rewardText;  // the price label: the cash per pip

  void UpdateCost() override;
  const std::string& PriceText() const override { return rewardText; }
  // Landing handler.
  void GetReward();

 protected:
  void Start() override { UpdateCost(); }
};

}  // namespace game

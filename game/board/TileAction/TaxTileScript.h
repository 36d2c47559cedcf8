#pragma once
// A tax tile: takes the city's penalty, whatever the multiplier.

#include <string>

#include "game/board/Board/BoardTile.h"
#include "game/core/config/TaxTileDataSO.h"

namespace game {

class TaxTileScript : public BoardTile {
 public:
  const config::TaxTileDataSO* taxTileDataSO = nullptr;
  std::string costText;  // the price label

  void UpdateCost() override;
  const std::string& PriceText() const override { return costText; }
  // Landing handler.
  void LosePenalty();

 protected:
  void Start() override { UpdateCost(); }
};

}  // namespace game

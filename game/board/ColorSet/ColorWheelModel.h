#pragma once
// The colour wheel's configuration: the asset registered as
// "colorWheelDataSO" and read-only views of its four prize lists.

#include <vector>

#include "game/core/config/ColorWheelDataSO.h"

namespace game {

class ColorWheelModel {
 public:
  explicit ColorWheelModel(const config::ColorWheelDataSO& dataSO) : DataSO(&dataSO) {}

  const config::ColorWheelDataSO* DataSO;
  const std::vector<config::ColorWheelDataSO::CashItem>& cashItems() const {
    return DataSO->cashItems;
  }
  const std::vector<config::ColorWheelDataSO::DiceItem>& diceItems() const {
    return DataSO->diceItems;
  }
  const std::vector<config::ColorWheelDataSO::AlbumItem>& albumItems() const {
    return DataSO->albumItems;
  }
  const std::vector<config::ColorWheelDataSO::ChestItem>& chestItems() const {
    return DataSO->chestItems;
  }
};

}  // namespace game

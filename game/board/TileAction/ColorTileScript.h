#pragma once
// A colour (property) tile: pays cash on landing and carries the houses of
// its colour set.

#include <string>

#include "game/board/Board/BoardDescription.h"
#include "game/board/Board/BoardTile.h"
#include "game/core/config/ColorTileDataSO.h"

namespace game {

class ColorHouseLevelScript;
class ColorSetScript;

class ColorTileScript : public BoardTile {
 public:
  // The colour sets of the board (wired with the board).
  ColorSetScript* colorSetScript = nullptr;
  using Color = TileColor;

  Color color = Color::Brown;
  int index = 0;  // the tile's number within its colour
  const config::ColorTileDataSO* colorTileDataSO = nullptr;
  std::string rewardText;  // the price label
  ColorHouseLevelScript* HouseLevelScript = nullptr;
  bool ColorSetIsActive = false;
  int maxLevel = 5;

  // The label holds the extra colour-tile reward too, so a change of that
  // bonus needs a refresh as well as a new city.
  void UpdateCost() override;
  const std::string& PriceText() const override { return rewardText; }
  // Landing handler.
  void GetReward();
  Color GetColor() const { return color; }
  int GetLevel() const;
  void SetLevel(int level);
  void IncreaseLevel();
  bool IsMax() const { return GetLevel() == maxLevel; }
  bool HouseIsNotFull() const { return GetLevel() < maxLevel; }
  void SetColorSetIsActive(bool isActive);
  bool GetColorSetIsActive() const { return ColorSetIsActive; }
  void SetTileHouseFullAnimation(bool isFull);

 protected:
  void Start() override;
};

}  // namespace game

#pragma once
// Roll match's data: the target pair of die faces ("RollMatchNumber_1" and
// "RollMatchNumber_2", each drawn from 1 to 6 when first read) and the base
// dice reward of a match.

namespace game {

class DataManager;

class RollMatchModel {
 public:
  static constexpr int DiceRewardAmount = 3;

  explicit RollMatchModel(DataManager& data) : data_(&data) {}

  int FirstDice() const;
  int SecondDice() const;
  // Forgets the pair: the next read draws a new one.
  void ResetDices();

 private:
  DataManager* data_;
};

}  // namespace game

#pragma once
// A number of dice.

#include <cstdint>

#include "game/rewards/RewardEntity/Reward.h"

namespace game {

class DiceReward : public Reward {
 public:
  DiceReward() = default;
  explicit DiceReward(int32_t diceAmount) : diceAmount(diceAmount) {}
  void UpdateReward(int32_t amount) { diceAmount = amount; }

  // Adds the dice to the wallet, flying from "From"; reads "ApplyMultiplier".
  void Claim(const ClaimDictionary& dictionary) override;
  std::string ShowAmount() const override { return std::to_string(diceAmount); }
  RewardItems GetRewardItem() const override { return RewardItems::Dice; }
  int32_t GetAmount() const { return diceAmount; }

  int32_t diceAmount = 0;

 protected:
  std::shared_ptr<Reward> CloneReward() const override {
    return std::make_shared<DiceReward>(diceAmount);
  }
};

}  // namespace game

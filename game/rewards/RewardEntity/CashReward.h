#pragma once
// Cash: a fixed amount, or a share of one of the current city's shop cash
// packages (then the amount follows the shop of the city the player is in).

#include <cstdint>

#include "game/rewards/RewardEntity/Reward.h"

namespace game {

class CashReward : public Reward {
 public:
  CashReward() = default;
  CashReward(uint64_t cashAmount, config::StoreCashPackage cashRelatedStore, float cashPercentage);
  void UpdateReward(uint64_t cashAmount, config::StoreCashPackage cashRelatedStore,
                    float cashPercentage);

  // Adds the amount to the wallet, flying from "From"; reads "IsTileMoney"
  // and "ApplyMultiplier".
  void Claim(const ClaimDictionary& dictionary) override;
  // The short form ("1.1 هزار").
  std::string ShowAmount() const override;
  RewardItems GetRewardItem() const override { return RewardItems::Money; }

  // `cashAmount` when it is not 0; else `cashPercentage` of the package's
  // cash, in 32-bit float, rounded to the nearest integer with ties to even.
  // A package the current city's shop does not list gives 0 (logged).
  uint64_t GetAmount() const;
  // The percentage rule alone, for a package of `packageCount` cash.
  static uint64_t PercentageOf(uint64_t packageCount, float cashPercentage);

  uint64_t cashAmount = 0;
  config::StoreCashPackage cashRelatedStore = config::StoreCashPackage::First;
  float cashPercentage = 0;

 protected:
  std::shared_ptr<Reward> CloneReward() const override;
};

}  // namespace game

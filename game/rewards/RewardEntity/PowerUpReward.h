#pragma once
// Minutes of a timed live-ops event (a power-up): claiming starts the event or
// extends it.

#include <cstdint>

#include "game/rewards/RewardEntity/Reward.h"

namespace game {

class PowerUpReward : public Reward {
 public:
  PowerUpReward() = default;
  PowerUpReward(config::PowerUpType type, int32_t durationMin)
      : type(type), durationMin(durationMin) {}
  void UpdateReward(config::PowerUpType powerUpType, int32_t minutes) {
    type = powerUpType;
    durationMin = minutes;
  }

  // Extends the event of `type` by `durationMin` minutes; None (or a value
  // outside the enumeration) only logs. The dictionary is not read.
  void Claim(const ClaimDictionary& dictionary) override;
  // The minutes and " دقیقه".
  std::string ShowAmount() const override;
  RewardItems GetRewardItem() const override { return RewardItems::PowerUp; }

  int32_t GetDuration() const { return durationMin; }
  config::PowerUpType GetPowerUpType() const { return type; }
  // The configured icon's sprite key; empty when there is none.
  std::string GetSprite() const;

  config::PowerUpType type = config::PowerUpType::MegaHeist;
  int32_t durationMin = 0;

 protected:
  std::shared_ptr<Reward> CloneReward() const override {
    return std::make_shared<PowerUpReward>(type, durationMin);
  }
};

// The enumeration name of a power-up type, or its number outside the enumeration.
std::string PowerUpTypeName(config::PowerUpType type);

}  // namespace game

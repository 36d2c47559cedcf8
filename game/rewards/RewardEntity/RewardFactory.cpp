/*
 * Builds claimable rewards from loaded configuration values. A list goes slot by slot through the
 * variant overload of ToReward, which visits the held value and forwards it to the overload for
 * that concrete kind. Those overloads copy the configured fields into a new reward.
 */
#include "game/rewards/RewardEntity/RewardFactory.h"

#include <type_traits>
#include <variant>

#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/LiveOpsReward.h"
#include "game/rewards/RewardEntity/PawnReward.h"
#include "game/rewards/RewardEntity/PowerUpReward.h"

namespace game {

std::shared_ptr<CashReward> ToReward(const config::CashReward& c) {
  return std::make_shared<CashReward>(c.cashAmount, c.cashRelatedStore, c.cashPercentage);
}
std::shared_ptr<DiceReward> ToReward(const config::DiceReward& c) {
  return std::make_shared<DiceReward>(c.diceAmount);
}
std::shared_ptr<PowerUpReward> ToReward(const config::PowerUpReward& c) {
  return std::make_shared<PowerUpReward>(c.type, c.durationMin);
}
std::shared_ptr<AlbumReward> ToReward(const config::AlbumReward& c) {
  return std::make_shared<AlbumReward>(c.albumType);
}
std::shared_ptr<PawnReward> ToReward(const config::PawnReward& c) {
  return std::make_shared<PawnReward>(c.pawnType);
}
std::shared_ptr<LiveOpsReward> ToReward(const config::LiveOpsReward& c) {
  return std::make_shared<LiveOpsReward>(c.amount, c.rewardType);
}

std::shared_ptr<Reward> ToReward(const config::Reward& configured) {
  // The return type is spelled out because the branches yield different pointer types, while a
  // visitor must return one type.
  return std::visit(
      [](const auto& value) -> std::shared_ptr<Reward> {
        // An empty slot holds monostate and becomes null, which ToRewards relies on to skip it.
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) {
          return nullptr;
        } else {
          // The overload is chosen at compile time from the held type, so a new configured kind
          // needs its own ToReward.
          return ToReward(value);
        }
      },
      configured.value);
}

std::vector<std::shared_ptr<Reward>> ToRewards(const config::RewardList& configured) {
  std::vector<std::shared_ptr<Reward>> rewards;
  // Skipped slots shift later indexes: cash, empty, dice gives cash at 0 and dice at 1.
  for (const config::Reward& slot : configured)
    if (auto reward = ToReward(slot)) rewards.push_back(std::move(reward));
  return rewards;
}

}  // namespace game

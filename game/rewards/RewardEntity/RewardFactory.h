#pragma once
// Reward values from the configuration assets. A configured reward names its
// kind in its JSON ("kind": "CashReward", ... ; null for an empty slot), which
// the strict configuration reader checks (game/core/config/RewardConfig.h);
// these turn the loaded values into claimable rewards.
//
//   for (auto& reward : ToRewards(day.rewards)) ...   // empty slots are skipped

#include <memory>
#include <vector>

#include "game/core/config/RewardConfig.h"
#include "game/rewards/RewardEntity/Reward.h"

namespace game {

class CashReward;
class DiceReward;
class PowerUpReward;
class AlbumReward;
class PawnReward;
class LiveOpsReward;

// The reward a configured value describes; nothing for an empty slot.
std::shared_ptr<Reward> ToReward(const config::Reward& configured);
// Every non-empty slot of a list, in order.
std::vector<std::shared_ptr<Reward>> ToRewards(const config::RewardList& configured);

std::shared_ptr<CashReward> ToReward(const config::CashReward& configured);
std::shared_ptr<DiceReward> ToReward(const config::DiceReward& configured);
std::shared_ptr<PowerUpReward> ToReward(const config::PowerUpReward& configured);
std::shared_ptr<AlbumReward> ToReward(const config::AlbumReward& configured);
std::shared_ptr<PawnReward> ToReward(const config::PawnReward& configured);
std::shared_ptr<LiveOpsReward> ToReward(const config::LiveOpsReward& configured);

}  // namespace game

#pragma once
// What the token tournaments pay for the milestones one award completes: of
// each milestone the first reward of each kind, summed (cash, dice and
// power-up minutes; the latest pawn; every album pack), in one reward-panel
// set in Box style when more than one milestone is paid. Power-ups of
// milestones are granted as mega heist.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/config/RewardConfig.h"

namespace game {

struct RewardSetRequest;

// None when the milestones hold nothing to pay. `name` names the tournament
// in the resource events the set's end sends.
std::optional<RewardSetRequest> SummedMilestoneRewards(
    const std::vector<const config::RewardList*>& milestones, const std::string& reason,
    const std::string& header, const std::string& name);

// Game-analytics source events of the cash and dice a tournament granted.
void TournamentResourceEvents(uint64_t moneyReward, int diceReward, const std::string& eventName);

}  // namespace game

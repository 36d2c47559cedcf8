/*
 * Turns a reward value into the panel item that can show and claim it. The kind is found at run
 * time by trying one cast after another, and the first match wins.
 */
#include "game/rewards/RewardPanel/RewardPanelItem.h"

#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/LiveOpsReward.h"
#include "game/rewards/RewardEntity/PawnReward.h"
#include "game/rewards/RewardEntity/PowerUpReward.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerLiveOps.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/rewards/RewardPanel/RewardManagerPawnLocked.h"
#include "game/rewards/RewardPanel/RewardManagerPowerup.h"

namespace game {

// The new item shares ownership of the reward that was passed in; nothing is copied. Should one
// reward class ever derive from another, the derived one must be tested first, since a cast to the
// base matches it too.
std::shared_ptr<IRewardManagerItemType> RewardPanelItemFor(const std::shared_ptr<Reward>& reward) {
  if (auto cash = std::dynamic_pointer_cast<CashReward>(reward))
    return std::make_shared<RewardManagerMoney>(cash);
  if (auto dice = std::dynamic_pointer_cast<DiceReward>(reward))
    return std::make_shared<RewardManagerDice>(dice);
  if (auto power = std::dynamic_pointer_cast<PowerUpReward>(reward))
    return std::make_shared<RewardManagerPowerup>(power);
  if (auto album = std::dynamic_pointer_cast<AlbumReward>(reward))
    return std::make_shared<RewardManagerAlbumPack>(album);
  if (auto pawn = std::dynamic_pointer_cast<PawnReward>(reward))
    return std::make_shared<RewardManagerPawnLocked>(pawn);
  if (auto liveOps = std::dynamic_pointer_cast<LiveOpsReward>(reward))
    return std::make_shared<RewardManagerLiveOps>(liveOps);
  // Reached for a null reward, on which every cast fails, and for a kind without a branch above,
  // so callers must check the result.
  return nullptr;
}

}  // namespace game

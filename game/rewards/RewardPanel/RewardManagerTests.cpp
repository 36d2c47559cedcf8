// The reward panel's developer operations: sample sets of every style,
// queued for the board with no header, reason or after-action.

#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/rewards/RewardPanel/RewardManager.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerLiveOps.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/rewards/RewardPanel/RewardManagerPawnLocked.h"
#include "game/rewards/RewardPanel/RewardManagerPowerup.h"

namespace game {
namespace {

using Items = std::vector<RewardManager::ItemPtr>;

// The helpers build a new item on each call, so one set can hold the same kind several times
// without sharing a reward.
RewardManager::ItemPtr Cash() {
  return std::make_shared<RewardManagerMoney>(
      std::make_shared<CashReward>(1100, config::StoreCashPackage::First, 0.0f));
}
RewardManager::ItemPtr Dice() {
  return std::make_shared<RewardManagerDice>(std::make_shared<DiceReward>(215));
}
// An ordinary panel item: collecting it calls Claim on its reward just as in play.
RewardManager::ItemPtr MegaHeist() {
  return std::make_shared<RewardManagerPowerup>(
      std::make_shared<PowerUpReward>(config::PowerUpType::MegaHeist, 15));
}
RewardManager::ItemPtr GoldenPack() {
  return std::make_shared<RewardManagerAlbumPack>(
      std::make_shared<AlbumReward>(config::AlbumType::Golden));
}
RewardManager::ItemPtr Crowns() {
  return std::make_shared<RewardManagerLiveOps>(
      std::make_shared<LiveOpsReward>(200, config::LiveOpsRewardType::Premium));
}
// A pawn of value 0 to 13.
RewardManager::ItemPtr RandomPawn() {
  DataManager* data = DataManager::Instance();
  // The upper bound is exclusive, so 14 gives at most 13. Without a data manager the pawn is value
  // 0.
  const int value = data ? data->Rng().Range(0, 14) : 0;
  return std::make_shared<RewardManagerPawnLocked>(
      std::make_shared<PawnReward>(static_cast<config::PawnType>(value)));
}

}  // namespace

// Mixes simple items with a pawn, so one run covers the box show, the item claims and the opening
// that follows them.
void RewardManager::TestBox() {
  GetMultipleRewards({Cash(), Dice(), MegaHeist(), RandomPawn()}, "",
                     std::make_shared<EmptyRewardHeaderConfig>(), nullptr, RewardStyle::Box, false,
                     false, SceneType::Board);
}

// The second flag is true in the sets without a pawn or an album pack, and false in the sets that
// hold one.
void RewardManager::TestRewardItems() {
  GetMultipleRewards({Cash(), Dice(), MegaHeist()}, "", std::make_shared<EmptyRewardHeaderConfig>(),
                     nullptr, RewardStyle::None, false, true, SceneType::Board);
}

void RewardManager::TestPowerUp() {
  Items items;
  // One item of 5 minutes for each listed type, in list order, which shows at a glance which types
  // lack an icon. An empty list queues an empty set.
  for (config::PowerUpType type : testPowerUpsType)
    items.push_back(
        std::make_shared<RewardManagerPowerup>(std::make_shared<PowerUpReward>(type, 5)));
  GetMultipleRewards(items, "", std::make_shared<EmptyRewardHeaderConfig>(), nullptr,
                     RewardStyle::None, false, true, SceneType::Board);
}

// Three equal packs, each with its own reward object, to see the same kind of item repeated in a
// row.
void RewardManager::TestAlbum() {
  GetMultipleRewards({GoldenPack(), GoldenPack(), GoldenPack()}, "",
                     std::make_shared<EmptyRewardHeaderConfig>(), nullptr, RewardStyle::None, false,
                     false, SceneType::Board);
}

// Shows the chest choreography with two plain items and a pack.
void RewardManager::TestChest() {
  GetMultipleRewards({Cash(), Dice(), GoldenPack()}, "",
                     std::make_shared<EmptyRewardHeaderConfig>(), nullptr, RewardStyle::Chest,
                     false, false, SceneType::Board);
}

// Queued with the plain style, so the pawn first appears as a row item and not in the pawn panel.
void RewardManager::TestPawn() {
  GetMultipleRewards({RandomPawn()}, "", std::make_shared<EmptyRewardHeaderConfig>(), nullptr,
                     RewardStyle::None, false, false, SceneType::Board);
}

// The plain style with a live-ops item in first place.
void RewardManager::TestRewardItemLiveOps() {
  GetMultipleRewards({Crowns(), Dice(), MegaHeist()}, "",
                     std::make_shared<EmptyRewardHeaderConfig>(), nullptr, RewardStyle::None, false,
                     true, SceneType::Board);
}

// Six items, the largest set here, which makes it the one for checking how the rows share out
// their items.
void RewardManager::TestRewardItemLiveOpsBox() {
  GetMultipleRewards({Cash(), Dice(), MegaHeist(), RandomPawn(), Crowns(), GoldenPack()}, "",
                     std::make_shared<EmptyRewardHeaderConfig>(), nullptr, RewardStyle::Box, false,
                     false, SceneType::Board);
}

}  // namespace game

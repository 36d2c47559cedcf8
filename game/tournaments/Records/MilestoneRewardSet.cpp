/*
 * Collects the rewards of several milestones into totals, then wraps each nonzero total in the
 * reward-panel item for its kind. The finished set carries a callback that reports the granted
 * cash, dice and album packs to analytics once the reward sequence is over. Totals are complete
 * before any item is built, so one kind yields one item, except album packs, which get one each.
 */
#include "game/tournaments/Records/MilestoneRewardSet.h"

#include <memory>

#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/PawnReward.h"
#include "game/rewards/RewardEntity/PowerUpReward.h"
#include "game/rewards/RewardEntity/RewardFactory.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/rewards/RewardPanel/RewardManagerPawnLocked.h"
#include "game/rewards/RewardPanel/RewardManagerPowerup.h"

namespace game {

std::optional<RewardSetRequest> SummedMilestoneRewards(
    const std::vector<const config::RewardList*>& milestones, const std::string& reason,
    const std::string& header, const std::string& name) {
  uint64_t cash = 0;
  int dice = 0;
  int minutes = 0;
  config::PawnType pawn = config::PawnType::None;
  std::vector<config::AlbumType> albums;
  for (const config::RewardList* rewards : milestones) {
    if (rewards == nullptr) continue;
    // Reset for each milestone, so the first-of-a-kind limit applies within one milestone and not
    // across them. Milestones with cash 100 and 50, then 200, add up to 300: the 50 is left out.
    bool haveCash = false, haveDice = false, havePowerUp = false, haveAlbum = false,
         havePawn = false;
    for (const std::shared_ptr<Reward>& reward : ToRewards(*rewards)) {
      if (auto money = std::dynamic_pointer_cast<CashReward>(reward); money && !haveCash) {
        cash += money->GetAmount();
        haveCash = true;
      } else if (auto d = std::dynamic_pointer_cast<DiceReward>(reward); d && !haveDice) {
        dice += d->GetAmount();
        haveDice = true;
      } else if (auto p = std::dynamic_pointer_cast<PowerUpReward>(reward); p && !havePowerUp) {
        minutes += p->durationMin;
        havePowerUp = true;
      } else if (auto a = std::dynamic_pointer_cast<AlbumReward>(reward); a && !haveAlbum) {
        albums.push_back(a->albumType);
        haveAlbum = true;
      } else if (auto pw = std::dynamic_pointer_cast<PawnReward>(reward); pw && !havePawn) {
        // Pawns are not summed: a later milestone's pawn replaces an earlier one, so the set holds
        // at most one.
        pawn = pw->pawnType;
        havePawn = true;
      }
    }
  }
  RewardSetRequest set;
  // Items are appended in a fixed order: cash, dice, power-up, pawn, albums. A total of zero adds
  // nothing.
  if (cash > 0)
    set.items.push_back(std::make_shared<RewardManagerMoney>(
        std::make_shared<CashReward>(cash, config::StoreCashPackage::First, 0.0f)));
  if (dice > 0)
    set.items.push_back(std::make_shared<RewardManagerDice>(std::make_shared<DiceReward>(dice)));
  if (minutes > 0)
    set.items.push_back(std::make_shared<RewardManagerPowerup>(
        std::make_shared<PowerUpReward>(config::PowerUpType::MegaHeist, minutes)));
  if (pawn != config::PawnType::None)
    set.items.push_back(
        std::make_shared<RewardManagerPawnLocked>(std::make_shared<PawnReward>(pawn)));
  for (const config::AlbumType album : albums)
    set.items.push_back(
        std::make_shared<RewardManagerAlbumPack>(std::make_shared<AlbumReward>(album)));
  // Stops before the header and callback are made, so an empty set never reaches the panel.
  if (set.items.empty()) return std::nullopt;
  set.reason = reason;
  set.header = std::make_shared<CustomRewardHeaderConfig>(header);
  // Counts the entries passed in, null ones included, not those that contributed a reward.
  set.style = milestones.size() > 1 ? RewardStyle::Box : RewardStyle::None;
  set.panelForceActive = false;
  set.extraParticle = false;
  set.popScene = SceneType::Board;
  // Captures copies, because the callback runs after this function's locals are gone. Power-up
  // minutes and the pawn are not reported.
  set.doAfterReward = [cash, dice, name, albums] {
    TournamentResourceEvents(cash, dice, name);
    for (const config::AlbumType album : albums)
      outsideevents::Design("Album Pack:" + std::to_string(static_cast<int>(album) + 1) +
                            " Star:Tournament");
  };
  return set;
}

// Zero amounts send no event, so a set holding only albums or a pawn reports no money or dice.
void TournamentResourceEvents(uint64_t moneyReward, int diceReward, const std::string& eventName) {
  if (moneyReward != 0)
    outsideevents::Earned("Money", static_cast<double>(moneyReward), "Liveops", eventName);
  if (diceReward != 0) outsideevents::Earned("Dice", diceReward, "Liveops", eventName);
}

}  // namespace game

// The silent level-up grants, the one-time repair of the level-up rewards of
// old installs, and the one-time A/B analytics events.

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/core/Data/RentInfo.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/DataManagerKeysStore.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/HubServices.h"
#include "platform/prefs/PlayerPrefs.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

using config::LevelUpRewardType;

// Applies one reward straight to the player's data, showing nothing on screen. Unlocks store a
// fixed state, so granting one twice changes nothing, but the amounts are added to the stored
// value, so a second grant counts twice. That is why ResetLevelUpRewardsForOldUsers clears
// everything before it calls this for each reached level.
void GameManager::GetLevelUpReward(const config::LevelUpDataSO::LevelUpReward& reward) {
  DataManager& data = Data();
  const int amount = reward.amount;
  // Binds this reward's amount, so the int cases below differ only in which value they read and
  // write. The heist bonus is unsigned 64-bit and does its own arithmetic.
  auto add = [amount](int current) { return prefkeys::SaturatingAdd(current, amount); };
  switch (reward.rewardType) {
    case LevelUpRewardType::UnlockAutoRoll:
      data.SetAutoRollActive(1);
      break;
    case LevelUpRewardType::UnlockAlbum:
      // The album and quick-win unlocks go through their controllers, so in a scene without the
      // controller this grant does nothing.
      if (albumController) albumController->SetActiveStateForOldUsers(true);
      break;
    case LevelUpRewardType::UnlockDailyReward:
      data.SetDailyRewardActive(1);
      break;
    case LevelUpRewardType::UnlockQuickWin:
      if (quickWinController) quickWinController->SetActiveStateForOldUsers(true);
      break;
    case LevelUpRewardType::RentTarget:
      data.SetBoardRentCount(add(data.GetBoardRentCount()));
      break;
    case LevelUpRewardType::MaxDice:
      data.SetDiceMaxCapacity(add(data.GetDiceMaxCapacity()));
      break;
    case LevelUpRewardType::GoReward:
      data.SetExtraGoReward(add(data.GetExtraGoReward()));
      break;
    case LevelUpRewardType::DiceRegen:
      data.SetFreeDiceCountPerHour(add(data.GetFreeDiceCountPerHour()));
      break;
    case LevelUpRewardType::HeistReward: {
      const uint64_t current = data.GetExtraHeistReward();
      // The amount is widened before it is negated, because negating the lowest int overflows. An
      // amount of -2147483648 becomes a change of 2147483648.
      const uint64_t change = static_cast<uint64_t>(amount < 0 ? -int64_t(amount) : amount);
      uint64_t next;
      if (amount >= 0) {
        // The room left is compared before adding, since an unsigned sum would wrap to a small
        // number. With current at the maximum minus 5 and a change of 10, the result stays at the
        // maximum.
        next = current > std::numeric_limits<uint64_t>::max() - change
                   ? std::numeric_limits<uint64_t>::max()
                   : current + change;
      } else {
        // A reduction stops at zero instead of wrapping to a huge bonus: 80 with an amount of -50
        // gives 30, while 30 with -50 gives 0.
        next = current < change ? 0 : current - change;
      }
      data.SetExtraHeistReward(next);
      break;
    }
    case LevelUpRewardType::MaxShield:
      data.SetMaxShield(add(data.GetMaxShield()));
      break;
    case LevelUpRewardType::ColorTileReward:
      data.SetExtraColorTileReward(add(data.GetExtraColorTileReward()));
      // The colour tiles' labels show the bonus.
      if (boardManager) boardManager->UpdateTilesText();
      break;
    case LevelUpRewardType::ChanceCardReward:
      data.SetExtraChanceCardReward(add(data.GetExtraChanceCardReward()));
      break;
    case LevelUpRewardType::ShutdownReward:
      data.SetExtraShutdownReward(add(data.GetExtraShutdownReward()));
      break;
    case LevelUpRewardType::BlueTileRentReward:
      data.SetExtraBlueTileRentReward(add(data.GetExtraBlueTileRentReward()));
      break;
    case LevelUpRewardType::DailyMoneyReward:
      data.SetExtraDailyMoneyReward(add(data.GetExtraDailyMoneyReward()));
      break;
    case LevelUpRewardType::CityReachDiceReward:
      data.SetExtraCityReachDiceReward(add(data.GetExtraCityReachDiceReward()));
      break;
    case LevelUpRewardType::DoubleBonus:
      data.SetExtraDoubleRollMoneyReward(add(data.GetExtraDoubleRollMoneyReward()));
      break;
    case LevelUpRewardType::UtilityReward:
      data.SetExtraUtilityMoneyReward(add(data.GetExtraUtilityMoneyReward()));
      break;
    case LevelUpRewardType::CommunityChestReward:
      data.SetExtraCommunityChestMoneyReward(add(data.GetExtraCommunityChestMoneyReward()));
      break;
    // A reward type without a case above is skipped without a log entry and leaves the data as it
    // was.
    default:
      break;
  }
}

// Undoes what GetLevelUpReward can grant, with a counterpart here for each of its cases. A new
// reward type needs a line in both, or the repair would add its amount on top of the old one.
void GameManager::ResetAllLevelUpRewards() {
  DataManager& data = Data();
  data.DeleteBoardRentCount();
  // The rent list goes together with the count deleted above, so the two cannot disagree. It
  // becomes a new empty list, not a null pointer.
  data.BoardRentInfoJson = std::make_shared<std::vector<RentInfo>>();
  data.DeleteDailyRewardActive();
  data.DeleteDiceMaxCapacity();
  data.DeleteFreeDiceCountPerHour();
  data.DeleteExtraGoReward();
  data.DeleteExtraHeistReward();
  data.DeleteExtraColorTileReward();
  data.DeleteExtraChanceCardReward();
  data.DeleteExtraShutdownReward();
  data.DeleteExtraBlueTileRentReward();
  data.DeleteExtraDailyMoneyReward();
  data.DeleteExtraCityReachDiceReward();
  data.DeleteExtraDoubleRollMoneyReward();
  data.DeleteExtraUtilityMoneyReward();
  data.DeleteExtraCommunityChestMoneyReward();
  data.DeleteMaxShield();
  data.DeleteAutoRollActive();
  if (albumController) albumController->SetActiveStateForOldUsers(false);
  if (quickWinController) quickWinController->SetActiveStateForOldUsers(false);
  // The labels are redrawn here because the bonuses they show have just been deleted. The grants
  // that follow redraw them only for a colour tile reward, which the player may not have reached.
  if (boardManager) boardManager->UpdateTilesText();
}

// RunStartSequence calls this at each start, before the dice, shields and rent tiles are set up,
// so those steps work with the repaired values. The two checks below make later calls return
// early.
void GameManager::ResetLevelUpRewardsForOldUsers() {
  DataManager& data = Data();
  platform::PlayerPrefs& prefs = data.Prefs();
  // An install made at exactly the last old version is still repaired. Newer installs leave here
  // without setting the flag, so this check decides for them at each start.
  if (data.GetInstallGameVersion() > kLastVersionWithOldLevelUps) return;
  if (prefs.GetInt(kResetLevelUpKey, 0) != 0) return;

  ResetAllLevelUpRewards();
  if (data.levelUpDataSO != nullptr) {
    const int reached = data.GetMaxReachedXP();
    for (const auto& level : data.levelUpDataSO->levelUpDatas) {
      // Stopping at the first unreached level relies on the table being sorted by rising xpNeeded.
      // With levels at 0, 100 and 250 and a best XP of 120, the first two are granted and the
      // third ends the loop. A level needing exactly the reached XP counts as reached.
      if (level.xpNeeded > reached) break;
      GetLevelUpReward(level.mainReward);  // side rewards are not granted again
    }
  } else {
    engine::Log::Error("No level table is registered; the level-up rewards are not re-granted");
  }

  // The flag is committed only after the repair's changes, in the same flush,
  // so a process stopped part-way repeats the repair at the next start. The
  // documents it changed are written first.
  data.SaveAllData();
  prefs.SetInt(kResetLevelUpKey, 1);
  prefs.Save();
}

// Reports the player's value for each A/B test, with a stored flag per test to keep it from being
// sent again. RunStartSequence hands this over as a callback, so it may run later than the start
// itself.
void GameManager::SendGaAbVevivediv() {
  // One row per test: member function pointers for its sent flag and its value, so a single loop
  // serves them all and a new test needs only a new row.
  struct AbEvent {
    int (DataManager::*sent)();
    void (DataManager::*setSent)(int);
    int (DataManager::*value)();
    const char* prefix;
  };
  static constexpr AbEvent kEvents[] = {
      {&DataManager::GetTestEndlessOfferSentToVevivediv,
       &DataManager::SetTestEndlessOfferSentToVevivediv, &DataManager::GetTestEndlessOffer,
       "ABTest/EndlessOffer/"},
      {&DataManager::GetTestBoardCitySentToVevivediv, &DataManager::SetTestBoardCitySentToVevivediv,
       &DataManager::GetTestBoardCity, "ABTest/BoardCity/"},
      {&DataManager::GetTestAASentToVevivediv, &DataManager::SetTestAASentToVevivediv,
       &DataManager::GetTestAA, "ABTest/aatest1/"},
      {&DataManager::GetTestCityOrderSentToVevivediv, &DataManager::SetTestCityOrderSentToVevivediv,
       &DataManager::GetTestCityOrder, "ABTest/cityorder_1/"},
      {&DataManager::GetTestSpecialJumpSentToVevivediv,
       &DataManager::SetTestSpecialJumpSentToVevivediv, &DataManager::GetTestSpecialJump,
       "ABTest/spcljmp/"},
  };
  DataManager& data = Data();
  for (const AbEvent& event : kEvents) {
    // The flags are checked separately, so a test added later is still reported by players who
    // have already sent the others.
    if ((data.*event.sent)() != 0) continue;
    // The value becomes the last part of the event name, so 2 in the board city test gives
    // "ABTest/BoardCity/2". The flag is set after the send, so a stop between the two repeats the
    // event instead of losing it.
    Vevivediv::SendCustomEvent(event.prefix + std::to_string((data.*event.value)()),
                               VevivedivMap::object());
    (data.*event.setSent)(1);
  }
}

}  // namespace game

/*
 * Keeps the reward of one raid as JSON in the player prefs from the moment it is won until it is
 * paid. Save writes the record, Collect pays it into the wallet, and PayLeftOver pays one that an
 * earlier run left behind. Both paying methods go through Load, Clear and Settle, and the removal
 * has to reach the same commit as the payment. There is a single key, so a new Save replaces
 * whatever record is there.
 */
#include "game/city/Raids/RaidRewardRecord.h"

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/core/Features/City/HeistItemType.h"
#include "game/core/Features/Reward/IQuickWinController.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Tournament/ITournamentLeaderboardController.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

// A multiplier below 1 counts as 1, so 500 with multiplier 0 pays 500 and with 3 pays 1500. A
// product too large for 64 bits stays at the maximum instead of wrapping.
uint64_t RaidReward::Total() const {
  return engine::SaturatingMul(amount, static_cast<uint64_t>(multiplier < 1 ? 1 : multiplier));
}

// These words are also the stored format: Load accepts exactly these two, so changing one would
// make existing records unreadable.
std::string RaidRewardRecord::KindName(RaidKind kind) {
  return kind == RaidKind::Shutdown ? "Shutdown" : "Heist";
}

void RaidRewardRecord::Save(const RaidReward& reward) {
  nlohmann::json record = {{"Kind", KindName(reward.kind)},
                           {"Amount", reward.amount},
                           {"Multiplier", reward.multiplier}};
  if (reward.kind == RaidKind::Heist && reward.heistItem >= 0) {
    record["HeistItem"] = reward.heistItem;
    record["Mega"] = reward.mega;
  }
  if (reward.kind == RaidKind::Shutdown) record["Shielded"] = reward.shielded;
  data_.Prefs().SetString(kKey, record.dump());
  // The owed mark goes only after the record is written, and one commit follows both, so the raid
  // is not left with neither.
  data_.DeleteRaidOwed();
  data_.CommitPlayerState();
}

bool RaidRewardRecord::Has() const {
  return data_.Prefs().HasKey(kKey);
}

std::optional<RaidReward> RaidRewardRecord::Load() const {
  if (!Has()) return std::nullopt;
  const std::string text = data_.Prefs().GetString(kKey, "");
  try {
    const nlohmann::json record = nlohmann::json::parse(text);
    RaidReward reward;
    const std::string kind = record.at("Kind").get<std::string>();
    if (kind != "Heist" && kind != "Shutdown") throw std::runtime_error("unknown kind " + kind);
    reward.kind = kind == "Shutdown" ? RaidKind::Shutdown : RaidKind::Heist;
    const nlohmann::json& amount = record.at("Amount");
    const nlohmann::json& multiplier = record.at("Multiplier");
    // A negative amount such as -5 parses as a signed number and fails here, as does a fraction or
    // a text. The exception then drops the whole record.
    if (!amount.is_number_unsigned() || !multiplier.is_number_integer())
      throw std::runtime_error("amount or multiplier is not a whole number");
    reward.amount = amount.get<uint64_t>();
    // Read whole: a value past 32 bits must not wrap into a small one.
    const int64_t wide = multiplier.is_number_unsigned() && multiplier.get<uint64_t>() > INT64_MAX
                             ? INT64_MAX
                             : multiplier.get<int64_t>();
    // An integer outside the range is replaced and the record kept. For example 4294967298 would
    // become 2 if cut to 32 bits; here it is logged and 1 is used, so the plain amount is still
    // paid.
    if (wide < 1 || wide > std::numeric_limits<int32_t>::max()) {
      engine::Log::Warning("Raid reward record: multiplier ", wide, " is out of range; 1 is used");
      reward.multiplier = 1;
    } else {
      reward.multiplier = int32_t(wide);
    }
    // The outcome is absent from records of older builds: no tokens are owed then.
    if (const auto item = record.find("HeistItem"); item != record.end()) {
      const int value = item->is_number_integer() ? item->get<int>() : -1;
      // An unknown item becomes -1, which makes Settle skip the tokens while the cash is still
      // paid.
      reward.heistItem = value >= 0 && value <= int(HeistItemType::Gold) ? value : -1;
      if (reward.heistItem < 0)
        engine::Log::Warning("Raid reward record: heist item ", *item,
                             " is unknown; no tokens are owed");
    }
    if (const auto mega = record.find("Mega"); mega != record.end() && mega->is_boolean())
      reward.mega = mega->get<bool>();
    if (const auto shield = record.find("Shielded"); shield != record.end() && shield->is_boolean())
      reward.shielded = shield->get<bool>();
    return reward;
  } catch (const std::exception& e) {
    engine::Log::Error("Raid reward record is unreadable (", e.what(), "); it is dropped: ", text);
    data_.Prefs().DeleteKey(kKey);
    return std::nullopt;
  }
}

// Does not commit; the caller does, so that the removal is saved together with the payment.
void RaidRewardRecord::Clear() {
  data_.Prefs().DeleteKey(kKey);
}

std::optional<RaidReward> RaidRewardRecord::Collect(CurrencyManager& wallet,
                                                    engine::Transform* from) {
  std::optional<RaidReward> reward = Load();
  if (!reward) {
    engine::Log::Warning("Raid collect: no reward is recorded; nothing is paid");
    return std::nullopt;
  }
  // The multiplier the raid entered with is applied here, so what the panel
  // showed is what is paid.
  wallet.AddMoney(reward->Total(), from, /*isTileMoney=*/false, /*applyMultiplier=*/false,
                  /*isDoubleRoll=*/false, 0);
  // The commit has to stay last. Saving between the payment and this removal would keep a record
  // of money already paid, and PayLeftOver would pay it again.
  Clear();
  Settle(data_, *reward);
  data_.CommitPlayerState();
  return reward;
}

void RaidRewardRecord::Settle(DataManager& data, RaidKind kind) {
  if (data.GetCityLevel() == 0) data.SetShutdownAndHeistForced(kind == RaidKind::Shutdown ? 2 : 1);
  GameManager* hub = GameManager::instance();
  if (hub && hub->quickWinController)
    hub->quickWinController->ProgressTask(
        kind == RaidKind::Shutdown ? config::TaskType::Shutdown : config::TaskType::Heist, 1, true);
}

void RaidRewardRecord::Settle(DataManager& data, const RaidReward& reward) {
  Settle(data, reward.kind);
  GameManager* hub = GameManager::instance();
  if (hub == nullptr || hub->tournamentLeaderboardController == nullptr) return;
  const bool shutdown = reward.kind == RaidKind::Shutdown;
  // A heist without a known item earns no token. A shutdown has no item at all, so it passes this
  // test and Silver merely fills the argument below.
  if (!shutdown && reward.heistItem < 0) return;
  hub->tournamentLeaderboardController->OweToken(
      shutdown, reward.shielded, shutdown ? HeistItemType::Silver : HeistItemType(reward.heistItem),
      reward.mega);
}

bool RaidRewardRecord::PayLeftOver(DataManager& data, IRewardManager* panel,
                                   CurrencyManager* wallet) {
  RaidRewardRecord record(data);
  std::optional<RaidReward> reward = record.Load();
  if (!reward) return false;
  const std::string kind = KindName(reward->kind);
  // Removed before the payment starts, because the reward panel commits on its own and its save
  // must already lack the record. The loaded copy in `reward` serves the steps below.
  record.Clear();
  Settle(data, *reward);
  if (panel != nullptr) {
    engine::Log::Info("The ", kind, " reward of an earlier run (", reward->Total(),
                      ") was not collected; the reward panel pays it");
    IRewardManager::ItemList items = {std::make_shared<RewardManagerMoney>(
        std::make_shared<CashReward>(reward->Total(), config::StoreCashPackage::First, 0.0f))};
    // The panel saves the set and commits; the record's removal goes with it.
    panel->GetMultipleRewards(items, kind + "Reward", std::make_shared<DefaultRewardHeaderConfig>(),
                              nullptr, RewardStyle::None, false, false, SceneType::Board);
    return true;
  }
  if (wallet != nullptr) {
    engine::Log::Warning("The ", kind, " reward of an earlier run (", reward->Total(),
                         ") was not collected; no reward panel, it is added to the cash");
    wallet->AddMoney(reward->Total(), nullptr, false, false, false, 0);
    // Without the panel nothing else on this path commits after the cash is added, so the payment,
    // the removal and the settling are saved here.
    data.CommitPlayerState();
    return true;
  }
  engine::Log::Error("The ", kind, " reward of an earlier run could not be paid now: no wallet");
  record.Save(*reward);
  return true;
}

}  // namespace game

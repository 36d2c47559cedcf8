/*
 * Counts buildings finished during the event and turns the count into one combined dice and cash
 * reward. CompletedBuilding only raises saved counters; CheckForReward later reads the pending
 * one, clears it and hands the reward to the panel. The timing is left to a PowerUpEvent, created
 * on first use by Ready. Paying does not depend on the event still running, so the two paths meet
 * only in the saved counters and in the report fields.
 */
#include "game/events/LandmarkRush/LandmarkRushController.h"

#include "engine/core/Log.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/events/LandmarkRush/LandmarkRushView.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

// Setup is tried once: after a failure later calls return false without logging the missing view
// again.
bool LandmarkRushController::Ready() {
  if (event_) return true;
  if (triedToCreate_) return false;
  triedToCreate_ = true;
  DataManager* data = DataManager::Instance();
  if (data == nullptr || _view == nullptr) {
    engine::Log::Error("Landmark rush has no view; it stays off in this scene");
    return false;
  }
  PowerUpEvent::Hooks hooks;
  // A new run starts its totals; buildings still unpaid stay pending.
  hooks.onStart = [data] {
    data->SetLandmarkRushTotalRewardCount(0);
    data->SetLandmarkRushTotalCashRewardAmount(0);
  };
  // Adds the totals to the start and end reports; the payout report calls AddFields directly.
  hooks.addFields = [this](VevivedivMap& body) { AddFields(body); };
  PowerUpEvent::Options options{"LandmarkRush"};
  // Extensions send nothing, and the "LandmarkRush/Update" name is used for the payout report in
  // CheckForReward instead.
  options.reportsExtension = false;
  event_ =
      std::make_unique<PowerUpEvent>(options, PowerUpModel(*data, PowerUpModel::LandmarkRushKeys()),
                                     *_view, isRunning, std::move(hooks));
  // The texts are worked out again on each opening through the icon, so they are not left over
  // from an earlier one.
  _view->onIconOpen = [this] { FillPanel(); };
  return true;
}

void LandmarkRushController::Initialize() {
  if (!Ready()) return;
  // Restoring first settles `isRunning`, which the payout report reads for its duration. The check
  // then pays what was left pending, even if the event is over.
  event_->Restore();
  CheckForReward();
}

void LandmarkRushController::IncreaseLandmarkRushTime(int durationMinutes) {
  if (!Ready()) {
    engine::Log::Error("Landmark rush is off in this scene; ", durationMinutes,
                       " minutes are not granted");
    return;
  }
  event_->StartOrExtend(durationMinutes);
}

void LandmarkRushController::CompletedBuilding() {
  if (!isRunning) return;
  DataManager& data = *DataManager::Instance();
  // Two counters rise together but are reset apart: the pending one by a payout, the total by a
  // new run.
  data.SetLandmarkRushRewardCount(data.GetLandmarkRushRewardCount() + 1);
  data.SetLandmarkRushTotalRewardCount(data.GetLandmarkRushTotalRewardCount() + 1);
}

void LandmarkRushController::CheckForReward() {
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  const int n = data->GetLandmarkRushRewardCount();
  if (n <= 0) return;
  IRewardManager* panel = Rewards();
  if (panel == nullptr) {
    engine::Log::Error("Landmark rush: no reward panel; ", n, " buildings stay pending");
    return;
  }
  // The whole backlog is paid as one reward. With 3 pending buildings that is 90 dice and a cash
  // multiplier of about 0.3.
  const int dice = n * DiceRewardCount;
  auto cash = std::make_shared<CashReward>(0, config::StoreCashPackage::First,
                                           float(n) * FirstShopCashRewardMultiplier);
  // Read once, so the saved total and the analytics report the same figure.
  const uint64_t amount = cash->GetAmount();
  // Cleared and counted in the save that hands the reward over.
  data->SetLandmarkRushRewardCount(0);
  data->SetLandmarkRushTotalCashRewardAmount(data->GetLandmarkRushTotalCashRewardAmount() + amount);
  IRewardManager::ItemList items = {
      std::make_shared<RewardManagerDice>(std::make_shared<DiceReward>(dice)),
      std::make_shared<RewardManagerMoney>(cash),
  };
  auto header = std::make_shared<CustomRewardHeaderConfigWithText>(
      rewardSprite, "جایزه ارتقا " + std::to_string(n) + " ساختمان");
  // The numbers are captured by value because the locals are gone if the panel calls this later.
  // It also uses `this`, so the controller must still exist then.
  auto after = [this, dice, amount] {
    VevivedivMap body = VevivedivMap::object();
    // Whole seconds left, or 0 when the payout comes after the event has ended.
    body["Duration"] =
        event_ && isRunning
            ? int(event_->model().RemainTime().ticks / engine::TimeSpan::TicksPerSecond)
            : 0;
    AddFields(body);
    Vevivediv::SendDesignEvent("LiveOps", "LandmarkRush/Update", std::move(body));
    IOutsideAnalytics& analytics = IOutsideAnalytics::Current();
    using Flow = IOutsideAnalytics::ResourceFlow;
    analytics.NewResourceEvent(Flow::Source, "Money", double(amount), "Liveops", kRewardReason);
    analytics.NewResourceEvent(Flow::Source, "Dice", double(dice), "Liveops", kRewardReason);
  };
  panel->GetMultipleRewards(items, kRewardReason, header, std::move(after), RewardStyle::None,
                            false, true, SceneType::Board);
}

// Serves two kinds of body: the event's own reports already carry "City", which is kept, while the
// payout body does not and gets it here.
void LandmarkRushController::AddFields(VevivedivMap& body) {
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  if (!body.contains("City")) body["City"] = data->GetCityLevel();
  const int finished = data->GetLandmarkRushTotalRewardCount();
  // Dice are derived from the finished count, so 4 landmarks give 120. Cash is a stored sum
  // instead, since each payout's amount is fixed when it is made.
  body["DiceEarned"] = finished * DiceRewardCount;
  body["CashEarned"] = data->GetLandmarkRushTotalCashRewardAmount();
  body["LandmarksFinished"] = finished;
}

void LandmarkRushController::FillPanel() {
  if (_view == nullptr) return;
  // A temporary reward for a single landmark, used only to read its amount; nothing is granted.
  CashReward one(0, config::StoreCashPackage::First, FirstShopCashRewardMultiplier);
  _view->SetLandmarkRushPanel(std::to_string(DiceRewardCount),
                              CurrencyManager::GetShortedVersionNumber(one.GetAmount()));
}

void LandmarkRushController::ClickOnIcon() {
  if (_view) _view->ClickOnIcon();
}

IRewardManager* LandmarkRushController::Rewards() const {
  return rewardManager != nullptr ? rewardManager : IUiRewardPanel::Current().rewardManager();
}

}  // namespace game

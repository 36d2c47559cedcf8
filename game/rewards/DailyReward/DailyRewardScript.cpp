/*
 * Runs the daily reward from the stored claim to the payout. Start has PrepareDailyReward choose
 * the table row, settle the streak and the monthly points and fill the views, then queues the
 * panel if a reward is due. A click on the collectable slot or on the claim button passes through
 * Claim to ClaimIE, which records the progress before it hands the reward sets to the reward
 * manager. The callbacks of those sets start the token flight, the bar and the delayed close.
 * prepared_ and ready_ gate this path, so no claim starts before a successful preparation.
 */
#include "game/rewards/DailyReward/DailyRewardScript.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/CitiesMapSO.h"
#include "game/rewards/DailyReward/DayModel.h"
#include "game/rewards/DailyReward/MonthlyRewardModel.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/PawnReward.h"
#include "game/rewards/RewardEntity/RewardDisplay.h"
#include "game/rewards/RewardEntity/RewardFactory.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/rewards/RewardPanel/RewardManagerPawnLocked.h"
#include "game/ui/Panels/ReservePanelInfo.h"

namespace game {

namespace {

using Milestone = config::DailyRewardDataSO::SideProgressData;

constexpr const char* kItemType = "Daily Reward";

// Returns the first cash entry or null. The pointer leads into the list and is valid only as long
// as the list is. The gift display and the milestone payout both use it, so they refer to the same
// entry.
const config::CashReward* FirstCash(const config::RewardList& rewards) {
  for (const auto& reward : rewards)
    if (const auto* cash = reward.As<config::CashReward>()) return cash;
  return nullptr;
}

const config::DiceReward* FirstDice(const config::RewardList& rewards) {
  for (const auto& reward : rewards)
    if (const auto* dice = reward.As<config::DiceReward>()) return dice;
  return nullptr;
}

// Gives an empty name when there is no city map or the level is outside it, so analytics ids then
// begin with the underscore.
std::string CityName(DataManager& data) {
  const int city = data.GetCityLevel();
  if (data.citiesMapSO && city >= 0 && city < int(data.citiesMapSO->cityMapDatas.size()))
    return data.citiesMapSO->cityMapDatas[std::size_t(city)].cityName;
  return "";
}

void ResourceEvent(const std::string& currency, double amount, const std::string& itemId) {
  IOutsideAnalytics::Current().NewResourceEvent(IOutsideAnalytics::ResourceFlow::Source, currency,
                                                amount, kItemType, itemId);
}

}  // namespace

// ---- the rules ------------------------------------------------------------------------

bool DailyRewardScript::IsReady(const engine::DateTime& lastCollected,
                                const engine::DateTime& now) {
  // Only dates are compared: a claim at 23:50 makes the next one due at 00:05, while a second look
  // on the same date gives false.
  return now.Date() > lastCollected.Date();
}

bool DailyRewardScript::ContinuesStreak(const engine::DateTime& lastCollected,
                                        const engine::DateTime& now) {
  // Adding the day to the date carries over month ends: a claim on 31 January continues on 1
  // February, and one on 2 February breaks the streak.
  return lastCollected.Date().AddDays(1) == now.Date();
}

DailyRewardScript::DayContents DailyRewardScript::ContentsOf(
    const config::DailyRewardDataSO::DaysData& day, uint64_t extraCash) {
  // Cash and dice add up over the entries, while for album and pawn the last entry of the day
  // wins.
  DayContents contents;
  for (const auto& reward : day.rewards) {
    if (const auto* cash = reward.As<config::CashReward>()) {
      contents.cash +=
          CashReward(cash->cashAmount, cash->cashRelatedStore, cash->cashPercentage).GetAmount();
    } else if (const auto* dice = reward.As<config::DiceReward>()) {
      contents.dice += dice->diceAmount;
    } else if (const auto* album = reward.As<config::AlbumReward>()) {
      contents.album = album->albumType;
    } else if (const auto* pawn = reward.As<config::PawnReward>()) {
      contents.pawn = pawn->pawnType;
    }
  }
  // The extra is added once per day, not per entry, and only to days that pay cash. Entries worth
  // 100 and 200 with an extra of 50 give 350; a dice-only day stays without cash.
  if (contents.cash != 0) contents.cash += extraCash;
  return contents;
}

float DailyRewardScript::BarFill(int points, int maxPoints) {
  return MilestoneBarFill(points, maxPoints);
}

// ---- preparation ------------------------------------------------------------------------

void DailyRewardScript::Start() {
  if (closeButton) closeButton->onClick.ReplaceListeners([this] { ClosePanel(); });
  const bool unlocked = IsDailyRewardUnlocked();
  // Must come before the popup, which queues nothing unless prepared_ and ready_ are set here.
  PrepareDailyReward(unlocked);
  if (unlocked) PopupDailyRewardToday();
}

bool DailyRewardScript::IsDailyRewardUnlocked() {
  DataManager* data = DataManager::Instance();
  return data && data->GetDailyRewardActive() == 1;
}

void DailyRewardScript::PrepareDailyReward(bool isUnlocked) {
  // Cleared first, so each early return below leaves claiming blocked and OpenPanel showing the
  // close button.
  prepared_ = false;
  if (!isUnlocked) return;
  DataManager* data = DataManager::Instance();
  const config::DailyRewardDataSO* table = data ? data->dailyRewardDataSO : nullptr;
  if (table == nullptr) {
    engine::Log::Error("No daily reward configuration; the daily reward is not shown");
    return;
  }
  // The first-week table applies until the last day of a row has been claimed once, which is when
  // ClaimIE sets the flag.
  const auto& rows = data->GetDailyRewardFirstWeekFinished() == 1
                         ? table->DailyRewardData
                         : table->DailyRewardsFirstWeekData;
  if (rows.empty()) {
    engine::Log::Error("The daily reward table has no rows; the daily reward is not shown");
    return;
  }
  LastCollectedDay = data->GetDailyRewardLastCollectedDay();
  lastCollectedDateTime = data->GetDailyRewardLastCollectedTime();
  today = engine().clock().Now();
  CityLevel = data->GetCityLevel();
  int row = CityLevel;
  // A level without a row of its own, negative ones included, falls back to the last row: with 5
  // rows, city 7 uses index 4.
  if (row < 0 || row >= int(rows.size())) {
    engine::Log::Warning("The daily reward table has no row for city ", CityLevel,
                         "; the last row is used");
    row = int(rows.size()) - 1;
  }
  // Points into the configuration table, and milestone pointers taken from it later do too. The
  // table must stay in place while the panel or a pending reward callback uses them.
  dailyRewardData = &rows[std::size_t(row)];
  if (dailyRewardData->DaysData.empty()) {
    engine::Log::Error("The daily reward row of city ", CityLevel, " has no days");
    dailyRewardData = nullptr;
    return;
  }

  ready_ = IsReady(lastCollectedDateTime, today);
  const int lastSlot = int(dailyRewardData->DaysData.size()) - 1;
  // A new claim starts again at slot 0 after a missed day or after the row's last slot; with seven
  // days that is LastCollectedDay 6. The reset waits for ready_, so the finished week stays
  // visible as collected for the rest of the claim day.
  if (ready_ && (!ContinuesStreak(lastCollectedDateTime, today) || LastCollectedDay >= lastSlot)) {
    LastCollectedDay = -1;
    data->SetDailyRewardLastCollectedDay(-1);
  }
  // Likewise held back until the next claim is due, so a full bar remains visible on the day it
  // was filled. It has to precede the refreshes below, which read the points again.
  if (ready_ && GetCurrentMonthlyPoint() >= kMaxMonthlyPoints) data->ResetDailyRewardMonthlyPoint();
  prepared_ = true;
  RefreshDays();
  RefreshMilestones(GetCurrentMonthlyPoint());
  // Zero received points make the bar jump to its value without an animation.
  UpdateProgressBar(GetCurrentMonthlyPoint(), 0, GetMaxMonthlyPoint());
}

DailyRewardScript::DayContents DailyRewardScript::ContentsOfDay(int day) const {
  DataManager* data = DataManager::Instance();
  // A negative extra is clamped before the cast, because -1 as uint64_t would become an enormous
  // amount.
  const uint64_t extra = data ? uint64_t(std::max(0, data->GetExtraDailyMoneyReward())) : 0;
  // The caller must ensure that a row is loaded and that day is inside it; neither is checked
  // here.
  return ContentsOf(dailyRewardData->DaysData[std::size_t(day)], extra);
}

void DailyRewardScript::RefreshDays() {
  if (dailyRewardData == nullptr) return;
  // Slots beyond the row's days are hidden, and days beyond the built slots are not shown.
  const int days = std::min(int(dayModels.size()), int(dailyRewardData->DaysData.size()));
  for (int d = 0; d < int(dayModels.size()); ++d) {
    DayModel* model = dayModels[std::size_t(d)];
    if (model == nullptr) continue;
    model->gameObject().SetActive(d < days);
    if (d >= days) continue;
    const DayContents contents = ContentsOfDay(d);
    // With LastCollectedDay 2, slots 0 to 2 are collected, slot 3 is collectable if the reward is
    // due, and the others are locked. At -1 no slot is collected and slot 0 is next.
    if (d <= LastCollectedDay) {
      model->Setup(DayState::Collected, collectedBg, nullptr, 0, 0, std::nullopt,
                   config::PawnType::None);
    } else if (d == LastCollectedDay + 1 && ready_) {
      model->Setup(
          DayState::Collectable, collectableBg, [this, d] { Claim(d); }, contents.dice,
          contents.cash, contents.album, contents.pawn);
      // The large button gets the same action as the slot. Replacing the listeners keeps a
      // repeated refresh from stacking claims.
      if (claimButton) claimButton->onClick.ReplaceListeners([this, d] { Claim(d); });
    } else {
      model->Setup(DayState::NotCollectable, notCollectedBg, nullptr, contents.dice, contents.cash,
                   contents.album, contents.pawn);
    }
  }
}

// Takes the count as a parameter so that TokenFlightIE can pass the total after the claim, while
// preparation passes the current one.
void DailyRewardScript::RefreshMilestones(int points) {
  if (dailyRewardData == nullptr) return;
  const auto& milestones = dailyRewardData->SideProgressData;
  for (std::size_t k = 0; k < monthlyRewardModels.size(); ++k) {
    MonthlyRewardModel* model = monthlyRewardModels[k];
    if (model == nullptr) continue;
    model->gameObject().SetActive(k < milestones.size());
    if (k >= milestones.size()) continue;
    const auto& milestone = milestones[k];
    const auto* dice = FirstDice(milestone.rewards);
    const auto* cash = FirstCash(milestone.rewards);
    // An empty text stands for a milestone that has no dice; cash below follows the same rule.
    const std::string diceText = dice ? DiceReward(dice->diceAmount).ShowAmount() + " تاس" : "";
    const std::string cashText =
        cash ? CashReward(cash->cashAmount, cash->cashRelatedStore, cash->cashPercentage)
                   .ShowAmount()
             : "";
    model->SetRewardDisplay(diceText, cashText, points, milestone.requiredPoints);
  }
}

void DailyRewardScript::PopupDailyRewardToday() {
  if (!prepared_ || !ready_) return;
  GameManager* hub = GameManager::instance();
  if (hub == nullptr || !hub->panelManager) return;
  hub->panelManager->AddPanelToReserve(ReservePanelInfo(
      this,
      [] {
        // Looks the data manager up when the callback runs instead of holding on to the pointer
        // from queueing time.
        if (DataManager* data = DataManager::Instance()) data->SetSeeDailyRewards(1);
      },
      SceneType::Board, false, true));
}

// ---- the panel ----------------------------------------------------------------------------

void DailyRewardScript::OpenPanel() {
  // Claim and close exclude each other: while a reward is due the panel offers only the claim, and
  // otherwise only the close button.
  if (claimButton) claimButton->gameObject().SetActive(ready_ && prepared_);
  if (claimButtonBg) claimButtonBg->SetActive(ready_ && prepared_);
  if (closeButton) closeButton->gameObject().SetActive(!(ready_ && prepared_));
  BasePanel::OpenPanel();
}

void DailyRewardScript::ClosePanel() {
  if (botPartDailyReward) botPartDailyReward->Play("close");
  BasePanel::ClosePanel();
}

// ---- the claim ----------------------------------------------------------------------------

void DailyRewardScript::Claim(int day) {
  // Both the slot and the claim button lead here, so a quick double press must not start two
  // payouts.
  if (isClaiming) return;
  // Rejects a stale listener: once day 3 has been recorded, LastCollectedDay is 3 and only day 4
  // could pass.
  if (!prepared_ || !ready_ || day != LastCollectedDay + 1) return;
  isClaiming = true;
  // The guard lasts 1.0 s, longer than the 0.75 s before ClaimIE records the claim. After a
  // successful claim ready_ has taken over by the time it opens, and after a failed one the player
  // can try again.
  StartCoroutine(releaseRoutine_, ReleaseClaimIE());
  StartCoroutine(claimRoutine_, ClaimIE(day));
}

engine::Routine DailyRewardScript::ReleaseClaimIE() {
  co_await engine::Wait(kClaimGuard);
  isClaiming = false;
}

engine::Routine DailyRewardScript::ClaimIE(int day) {
  if (day < int(dayModels.size()) && dayModels[std::size_t(day)])
    dayModels[std::size_t(day)]->PlayAnimation("select");
  co_await engine::Wait(kSelectWait);
  DataManager* data = DataManager::Instance();
  IRewardManager* panel = IUiRewardPanel::Current().rewardManager();
  // Checked again because the state may have changed during the wait. Nothing has been written up
  // to this point, so leaving here keeps the day claimable.
  if (data == nullptr || panel == nullptr || dailyRewardData == nullptr || !ready_) {
    engine::Log::Error("The daily reward cannot be paid now (no reward panel); nothing is claimed");
    co_return;
  }
  // Computed once and copied into the callback, so analytics report the same contents that are
  // paid out.
  const DayContents contents = ContentsOfDay(day);

  // The day, its time, the first-week flag and the monthly point are written
  // here and committed by the reward panel together with the rewards.
  LastCollectedDay += 1;
  data->SetDailyRewardLastCollectedDay(LastCollectedDay);
  // For a seven-day row this is day 6. It affects the table chosen by the next preparation;
  // dailyRewardData still points to the current row for the rest of this claim.
  if (day + 1 == int(dailyRewardData->DaysData.size())) data->SetDailyRewardFirstWeekFinished(1);
  data->SetDailyRewardLastCollectedTime(engine().clock().Now());
  lastCollectedDateTime = data->GetDailyRewardLastCollectedTime();
  // today is the moment of preparation, so a claim made then or later makes this false and closes
  // the path to a second one.
  ready_ = IsReady(lastCollectedDateTime, today);
  // The count from before this claim. The milestone lookup adds the new point itself, and the
  // token flight needs the old value as the bar's starting position.
  const int points = GetCurrentMonthlyPoint();
  const Milestone* milestone = GetMonthlyRewardIfReached(points);
  data->SetDailyRewardMonthlyPoint(GetMonthlyPointsForEachDay());

  if (claimButton) claimButton->onClick.RemoveAllListeners();
  if (day < int(dayModels.size()) && dayModels[std::size_t(day)])
    dayModels[std::size_t(day)]->Setup(DayState::Collected, collectedBg, nullptr, 0, 0,
                                       std::nullopt, config::PawnType::None);

  IRewardManager::ItemList items;
  if (contents.dice > 0)
    items.push_back(
        std::make_shared<RewardManagerDice>(std::make_shared<DiceReward>(contents.dice)));
  // contents.cash is already the resolved sum with the extra included, so it is wrapped as a plain
  // amount with percentage 0 instead of passing the table's store values again.
  if (contents.cash != 0)
    items.push_back(std::make_shared<RewardManagerMoney>(
        std::make_shared<CashReward>(contents.cash, config::StoreCashPackage::First, 0.0f)));
  if (contents.album)
    items.push_back(
        std::make_shared<RewardManagerAlbumPack>(std::make_shared<AlbumReward>(*contents.album)));
  if (contents.pawn != config::PawnType::None)
    items.push_back(
        std::make_shared<RewardManagerPawnLocked>(std::make_shared<PawnReward>(contents.pawn)));

  std::vector<RewardSetRequest> sets;
  RewardSetRequest daySet;
  daySet.items = std::move(items);
  daySet.reason = "DailyReward";
  daySet.header = std::make_shared<DefaultRewardHeaderConfig>();
  // Captures points and milestone from this claim, because the stored count has moved on when the
  // callback runs.
  daySet.doAfterReward = [this, day, contents, points, milestone] {
    SendDayAnalytics(day, contents);
    StartCoroutine(tokenRoutine_, TokenFlightIE(points, milestone));
  };
  sets.push_back(std::move(daySet));
  // The milestone becomes a second set behind the day's, with its own reason and header, and both
  // go to the manager in a single call.
  if (milestone) {
    RewardSetRequest milestoneSet;
    if (const auto* dice = FirstDice(milestone->rewards))
      milestoneSet.items.push_back(
          std::make_shared<RewardManagerDice>(std::make_shared<DiceReward>(dice->diceAmount)));
    if (const auto* cash = FirstCash(milestone->rewards)) {
      const uint64_t amount =
          CashReward(cash->cashAmount, cash->cashRelatedStore, cash->cashPercentage).GetAmount();
      milestoneSet.items.push_back(std::make_shared<RewardManagerMoney>(
          std::make_shared<CashReward>(amount, config::StoreCashPackage::First, 0.0f)));
    }
    milestoneSet.reason = "DailyReward/MonthlyReward";
    milestoneSet.header = std::make_shared<EmptyRewardHeaderConfig>();
    // With a milestone, the close is scheduled here, and TokenFlightIE leaves it out, so the panel
    // does not close before this set is done.
    milestoneSet.doAfterReward = [this, milestone] {
      StartCoroutine(closeRoutine_, CloseLaterIE());
      SendMilestoneAnalytics(*milestone);
    };
    sets.push_back(std::move(milestoneSet));
  }
  panel->GetRewardSets(std::move(sets));
}

engine::Routine DailyRewardScript::TokenFlightIE(int points, const Milestone* milestone) {
  // A missing token or slot skips only the flight; the bar, the gifts and the close below still
  // run.
  if (monthlyToken && LastCollectedDay >= 0 && LastCollectedDay < int(dayModels.size()) &&
      dayModels[std::size_t(LastCollectedDay)]) {
    engine::Transform& token = monthlyToken->transform();
    const engine::Vector3 from = dayModels[std::size_t(LastCollectedDay)]->transform().position();
    // Without a hat icon the target equals the start, so the token simply rests on the slot for
    // the flight time.
    const engine::Vector3 to = hatIcon ? hatIcon->transform().position() : from;
    token.SetPosition(from);
    monthlyToken->SetActive(true);
    co_await engine::Wait(kTokenDelay);
    double elapsed = 0;
    while (elapsed < kTokenFlight) {
      co_await engine::NextFrame();
      elapsed += engine().clock().deltaTime();
      const float t = float(std::min(1.0, elapsed / kTokenFlight));
      // Smoothstep easing, slow at both ends: t = 0.25 gives about 0.16, 0.5 gives 0.5 and 1 gives
      // exactly 1.
      const float eased = t * t * (3 - 2 * t);
      token.SetPosition(from + (to - from) * eased);
    }
    monthlyToken->SetActive(false);
  }
  // The point is saved already: the bar and the gift buttons catch up.
  UpdateProgressBar(points, GetMonthlyPointsForEachDay(), GetMaxMonthlyPoint());
  // Uses the count captured at the claim plus the new point: 9 before the claim shows the gifts at
  // 10.
  RefreshMilestones(points + GetMonthlyPointsForEachDay());
  // Without a milestone there is no second set whose callback could close the panel, so it is done
  // here.
  if (milestone == nullptr) StartCoroutine(closeRoutine_, CloseLaterIE());
}

engine::Routine DailyRewardScript::CloseLaterIE() {
  co_await engine::Wait(kCloseDelay);
  // The player may have closed the panel during the delay, and a second ClosePanel would play the
  // closing animation again.
  if (IsShown()) ClosePanel();
}

// ---- monthly points ------------------------------------------------------------------------

int DailyRewardScript::GetCurrentMonthlyPoint() {
  DataManager* data = DataManager::Instance();
  return data ? data->GetDailyRewardMonthlyPoint() : 0;
}

int DailyRewardScript::GetMaxMonthlyPoint() const {
  if (dailyRewardData == nullptr || dailyRewardData->SideProgressData.empty()) return 0;
  // Takes the last entry as the maximum, so the table must list its milestones in ascending order.
  // Without milestones the result is 0.
  return dailyRewardData->SideProgressData.back().requiredPoints;
}

const Milestone* DailyRewardScript::GetMonthlyRewardIfReached(int points) const {
  if (dailyRewardData == nullptr) return nullptr;
  // Tests for equality, not for at least, so passed milestones are not paid again: with 9 points a
  // requirement of 10 matches, but 9 or 11 does not.
  for (const auto& milestone : dailyRewardData->SideProgressData)
    if (milestone.requiredPoints == points + 1) return &milestone;
  return nullptr;
}

void DailyRewardScript::UpdateProgressBar(int currentToken, int tokenReceive, int maxToken) {
  const float target = BarFill(currentToken + tokenReceive, maxToken);
  // The null test also protects FillBarIE, which uses the image without checking it.
  if (tokenReceive == 0 || monthlyProgressBarFill == nullptr) {
    if (monthlyProgressBarFill) monthlyProgressBarFill->fillAmount = target;
    return;
  }
  // Animates from the old count to the new one, so currentToken must be the value before the
  // received points.
  StartCoroutine(barRoutine_, FillBarIE(BarFill(currentToken, maxToken), target));
}

engine::Routine DailyRewardScript::FillBarIE(float from, float to) {
  monthlyProgressBarFill->fillAmount = from;
  double elapsed = 0;
  while (elapsed < fillBarDuration) {
    co_await engine::NextFrame();
    elapsed += engine().clock().deltaTime();
    const float t = float(std::min(1.0, elapsed / fillBarDuration));
    monthlyProgressBarFill->fillAmount = from + (to - from) * t;
  }
  // Sets the end value even when fillBarDuration is 0 or less and the loop never runs.
  monthlyProgressBarFill->fillAmount = to;
}

// ---- analytics ------------------------------------------------------------------------------

void DailyRewardScript::SendDayAnalytics(int day, const DayContents& contents) {
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  // Days are counted from 1 in analytics: slot 0 in a city named X is reported as X_1.
  const std::string itemId = CityName(*data) + "_" + std::to_string(day + 1);
  if (contents.dice > 0) ResourceEvent("Dice", contents.dice, itemId);
  if (contents.cash != 0) ResourceEvent("Money", double(contents.cash), itemId);
  // The album type is shifted by one for the star count, so value 0 is reported as 1 Star.
  if (contents.album)
    IOutsideAnalytics::Current().NewDesignEvent(
        "Album Pack:" + std::to_string(int(*contents.album) + 1) + " Star:Daily Reward");
}

void DailyRewardScript::SendMilestoneAnalytics(const Milestone& milestone) {
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  // Milestones are identified by their required points, so 10 points in a city named X gives X_10.
  const std::string itemId = CityName(*data) + "_" + std::to_string(milestone.requiredPoints);
  for (const auto& reward : milestone.rewards) {
    if (const auto* cash = reward.As<config::CashReward>())
      ResourceEvent(
          "Money",
          double(CashReward(cash->cashAmount, cash->cashRelatedStore, cash->cashPercentage)
                     .GetAmount()),
          itemId);
    else if (const auto* dice = reward.As<config::DiceReward>())
      ResourceEvent("Dice", dice->diceAmount, itemId);
  }
}

}  // namespace game

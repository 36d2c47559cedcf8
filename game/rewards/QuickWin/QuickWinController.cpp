/*
 * Runs the daily quick-win tasks and the weekly token bar. The day's tasks open one after another:
 * progress completes the active one and opens the next, and a claim pays its reward plus tokens
 * that can reach milestones on the bar. The state lives in the model's DataJson and is changed in
 * place, while _activeTaskIndex is a cached search result that FindActiveTask must renew after
 * task states change. Initialize prepares the model and views before Enable starts the countdown,
 * and progress is ignored until Enable has run. The day rolls over in Enable, for time that passed
 * before the start, or in OnCountdownEnd.
 */
#include "game/rewards/QuickWin/QuickWinController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Board/IBottomGameplayMenu.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Ui/INotificationManager.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/SoundType.h"
#include "game/core/config/CitiesMapSO.h"
#include "game/core/config/LevelUpDataSO.h"
#include "game/core/config/ShopDataSO.h"
#include "game/rewards/QuickWin/QuickWinBuild.h"
#include "game/rewards/QuickWin/QuickWinViewIcon.h"
#include "game/rewards/QuickWin/QuickWinViewPanel.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/LiveOpsReward.h"
#include "game/rewards/RewardEntity/PawnReward.h"
#include "game/rewards/RewardEntity/PowerUpReward.h"
#include "game/rewards/RewardEntity/RewardFactory.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/rewards/RewardPanel/RewardManagerPowerup.h"
#include "game/rewards/RewardPanel/RewardManagerQuickWinToken.h"
#include "game/rewards/RewardPanel/RewardPanelItem.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {

constexpr const char* kItemType = "Quick Win";
// A row without a reward shows no reward box, as for a kind it has none for.
constexpr config::RewardItems kNoBox = config::RewardItems::LiveOps;

void DesignEvent(const std::string& name) {
  IOutsideAnalytics::Current().NewDesignEvent(name);
}

// Other reward kinds and a null reward fail the cast and send nothing. The type is reported from
// one: albumType 0 gives "Album Pack:1 Star:QuickWin".
void AlbumEvent(const std::shared_ptr<Reward>& reward) {
  if (auto album = std::dynamic_pointer_cast<AlbumReward>(reward))
    DesignEvent("Album Pack:" + std::to_string(int(album->albumType) + 1) + " Star:QuickWin");
}

}  // namespace

// ---- the rules ----------------------------------------------------------------------

void QuickWinController::UpdateTodayTasks(QuickWinJsonData& json,
                                          const engine::DateTime& finishTime,
                                          const engine::DateTime& now, int daysCount,
                                          int weeksCount) {
  // A day with a finished but unclaimed task is held over, and so is a day already held. This and
  // oldDay are read first, because the code below moves DayIndex and changes the task states.
  const bool keepOldDay = json.UnclaimedDayIndex != -1 ||
                          std::any_of(json.Tasks.begin(), json.Tasks.end(), [](const auto& task) {
                            return task.taskState == TaskState::Completed;
                          });
  const int oldDay = json.DayIndex;
  engine::DateTime finish = finishTime;
  if (finish < now && daysCount > 0) {
    constexpr int64_t kDay = engine::TimeSpan::TicksPerDay;
    // Whole days are added, rounded up, so the finish keeps its time of day. A finish 30 hours ago
    // moves 2 days and lies 18 hours ahead; one exactly 24 hours ago moves 1 day and lands on now.
    const int64_t steps = (now.Ticks() - finish.Ticks() + kDay - 1) / kDay;
    finish = engine::DateTime::FromTicks(finish.Ticks() + steps * kDay, finish.Kind());
    // A stored index outside the table is pulled into range before the steps are added. With 7
    // days, day 5 plus 3 steps is 8, which gives one wrap and day 1.
    const int64_t day = std::clamp<int64_t>(json.DayIndex, 0, daysCount - 1) + steps;
    const int64_t wraps = day / daysCount;
    json.DayIndex = int(day % daysCount);
    if (wraps > 0) {
      // Each pass through the day table moves on one week, and the weeks wrap as well: with 4
      // weeks, week 3 plus one wrap is week 0. With no weeks the index stays and the modulo by
      // zero is avoided.
      if (weeksCount > 0)
        json.WeekIndex =
            int((std::clamp<int64_t>(json.WeekIndex, 0, weeksCount - 1) + wraps % weeksCount) %
                weeksCount);
      // The tokens belong to one week's bar, so a new week starts from zero.
      json.RewardBarTokenAmount = 0;
    }
  }
  json.TodayFinishTime = finish;
  if (keepOldDay) {
    // An index already held is kept, so that after several missed days it still names the day
    // whose tasks were finished.
    if (json.UnclaimedDayIndex == -1) json.UnclaimedDayIndex = oldDay;
    // The unfinished task can no longer progress, while Completed and Claimed tasks stay as they
    // are. No task is active again until the last waiting reward is claimed in GetTaskReward,
    // which then opens the current day.
    for (auto& task : json.Tasks)
      if (task.taskState == TaskState::InProgress) task.taskState = TaskState::Locked;
    return;
  }
  // Nothing is waiting, so the new day starts at once with its first task open; -1 stands for no
  // held-over day.
  json.UnclaimedDayIndex = -1;
  for (auto& task : json.Tasks) task = {};
  json.Tasks[0].taskState = TaskState::InProgress;
}

std::vector<int> QuickWinController::CrossedMilestones(
    const std::vector<config::QuickWinDataSO::QuickWinWeekItem>& items, int oldTotal,
    int newTotal) {
  // Counts a threshold above the old total and up to and including the new one, so a milestone
  // reached exactly is paid once. With thresholds 10, 20 and 30, going from 10 to 30 gives
  // positions 2 and 3. Positions start at one, and an unchanged total gives an empty list.
  std::vector<int> crossed;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].pointsNeeded > oldTotal && items[i].pointsNeeded <= newTotal)
      crossed.push_back(int(i) + 1);
  return crossed;
}

// A null result makes the callers leave the item out of the reward set; the claim itself still
// goes ahead.
std::shared_ptr<IRewardManagerItemType> QuickWinController::PanelItem(
    const std::shared_ptr<Reward>& reward) {
  // Quick win pays cash, dice, power-ups and album packs only.
  if (std::dynamic_pointer_cast<PawnReward>(reward) ||
      std::dynamic_pointer_cast<LiveOpsReward>(reward))
    return nullptr;
  return RewardPanelItemFor(reward);
}

// ---- start and activation -----------------------------------------------------------

DataManager* QuickWinController::Data() const {
  return DataManager::Instance();
}

// Builds the model at first need. Without a data manager, or when the model's constructor throws
// invalid_argument, _model stays null and the caller gives up; the next call tries again.
bool QuickWinController::EnsureModel() {
  if (_model) return true;
  DataManager* data = Data();
  if (data == nullptr) return false;
  try {
    _model = std::make_unique<QuickWinModel>(*data);
  } catch (const std::invalid_argument& error) {
    engine::Log::Error("Quick win is off: ", error.what());
    return false;
  }
  return true;
}

// The icon and the panel callbacks are set up before Enable, which writes to both views. An icon
// that exists already is kept, so a repeated call does not build a second one.
void QuickWinController::Initialize() {
  if (!EnsureModel()) return;
  if (_viewIcon == nullptr) {
    // The board is built after this subsystem: the icon goes on its button now.
    if (IBottomGameplayMenu* menu = IUiBoardView::Current().bottomGameplayMenu())
      _viewIcon = BuildQuickWinViewIcon(menu->QuickWinButton());
  }
  if (_viewPanel) {
    // ProgressTask leaves the task rows alone while the panel is hidden, so they are brought up to
    // date on opening.
    _viewPanel->OnOpen = [this] {
      RefreshTaskRows();
      SendSnapshot("EnterQuickWin");
      Vevivediv::SendNavigationEvent("Open", "QuickWinPanel");
    };
    _viewPanel->OnClose = [this] {
      SendSnapshot("ExitQuickWin");
      Vevivediv::SendNavigationEvent("Close", "QuickWinPanel");
    };
  }
  if (_model->DataJson->IsQuickWinActive)
    Enable();
  else
    quickWinIsRunning = false;
  // A level reached before quick win existed switches it on now.
  DataManager* data = Data();
  // If no level carries the unlock reward, -1 stays and a reached XP of zero already passes the
  // test below, which switches quick win on right away.
  int unlockXp = -1;
  if (data && data->levelUpDataSO) {
    for (const auto& level : data->levelUpDataSO->levelUpDatas)
      if (level.mainReward.rewardType == config::LevelUpRewardType::UnlockQuickWin) {
        unlockXp = level.xpNeeded;
        break;
      }
  }
  if (data && data->GetMaxReachedXP() >= unlockXp && !_model->DataJson->IsQuickWinActive)
    ActivateQuickWin();
  if (quickWinIsRunning) SendSnapshot("EnterToGame");
}

void QuickWinController::ActivateQuickWin() {
  if (!EnsureModel()) return;
  QuickWinJsonData& json = *_model->DataJson;
  json.IsQuickWinActive = true;
  // Must be set before Enable, which rolls the day over when the finish time lies in the past.
  json.TodayFinishTime = engine().clock().Now().AddDays(1);
  json.Tasks[0].taskState = TaskState::InProgress;
  if (json.IsQuickWinActive) Enable();
}

// Changes just the stored flag. Nothing starts here; Initialize reads the flag and calls Enable.
void QuickWinController::SetActiveStateForOldUsers(bool state) {
  if (!EnsureModel()) return;
  _model->DataJson->IsQuickWinActive = state;
}

void QuickWinController::SetQuickWinStateTest(bool state) {
  if (!EnsureModel()) return;
  QuickWinJsonData& json = *_model->DataJson;
  json.IsQuickWinActive = state;
  if (!state) return;
  for (auto& task : json.Tasks) task = {};
  json.Tasks[0].taskState = TaskState::InProgress;
  json.DayIndex = 0;
  json.UnclaimedDayIndex = -1;
  json.WeekIndex = 0;
  json.RewardBarTokenAmount = 0;
  json.TodayFinishTime = engine().clock().Now().AddDays(1);
  Enable();
}

void QuickWinController::Enable() {
  // A second call must not start another countdown or schedule the notification again.
  if (quickWinIsRunning) return;
  quickWinIsRunning = true;
  QuickWinJsonData& json = *_model->DataJson;
  const engine::DateTime now = engine().clock().Now();
  // Catches up on days that ended before this start. It comes before the views are filled, since
  // it can change the day, the week, the tokens and the task states.
  if (json.TodayFinishTime < now)
    UpdateTodayTasks(json, json.TodayFinishTime, now, _model->DaysCount(), _model->WeeksCount());
  FindActiveTask();
  // With no active task the view is given 2, the index of the last row.
  if (_viewIcon) _viewIcon->SetLastTaskIndex(_activeTaskIndex == -1 ? 2 : _activeTaskIndex);
  RefreshWeeklyRows();
  RefreshIcon();
  if (_viewPanel) _viewPanel->SetBar(json.RewardBarTokenAmount, QuickWinModel::MaxWeekToken);
  StartCountdown();
  RefreshBadge();
  ScheduleNotification();
  if (_viewPanel) _viewPanel->SetDayIndexText(json.DayIndex);
}

// Takes the first task in progress, or -1 when every task is locked, completed or claimed.
// ProgressTask and RefreshIcon rely on the index, so a stale value would send progress to the
// wrong task.
void QuickWinController::FindActiveTask() {
  _activeTaskIndex = -1;
  for (int i = 0; i < QuickWinModel::TaskCount; ++i)
    if (_model->GetTaskRewardState(i) == TaskState::InProgress) {
      _activeTaskIndex = i;
      return;
    }
}

// ---- progress ---------------------------------------------------------------------------

uint64_t QuickWinController::AmountNeeded(
    const config::QuickWinDataSO::QuickWinDailyTask& task) const {
  // Only the ShopFirstCash task has a target that depends on the player's city; the other types
  // use the configured amount as it is.
  if (task.taskType != TaskType::ShopFirstCash) return task.amountNeeded;
  DataManager* data = Data();
  const config::ShopDataSO* shop = data ? data->shopDataSO : nullptr;
  const int city = data ? data->GetCityLevel() : 0;
  // Covers a missing shop table, a city outside it and a city without money packs, so the index
  // access below stays in range.
  if (shop == nullptr || city < 0 || city >= int(shop->cityShopDatas.size()) ||
      shop->cityShopDatas[std::size_t(city)].shopMoneyItems.empty()) {
    engine::Log::Warning("Quick win: no first cash pack for city ", city,
                         "; the cash task's target is its configured amount");
    return task.amountNeeded;
  }
  const float pack = float(shop->cityShopDatas[std::size_t(city)].shopMoneyItems[0].count);
  // Here amountNeeded is a percentage of the city's first money pack, and the fraction is cut off:
  // 25 with a pack of 150 gives 37.5, so the target is 37.
  return uint64_t(float(task.amountNeeded) / 100.0f * pack);
}

void QuickWinController::ProgressTask(uint64_t cashAmount) {
  if (!quickWinIsRunning || !_model || _activeTaskIndex == -1) return;
  if (_model->GetTaskType(_activeTaskIndex) != TaskType::ShopFirstCash) return;
  const uint64_t so = _model->TaskAmount(_activeTaskIndex);
  // Unsigned addition wraps on overflow, which shows as a sum below the old amount. The total then
  // stays at the maximum instead of falling back to a small number.
  const uint64_t sum = so + cashAmount < so ? UINT64_MAX : so + cashAmount;
  _model->SetTaskAmount(_activeTaskIndex, sum);
  // The cash has been added in full, so this call passes 0 and no multiplier. It is made for the
  // completion check and the view updates.
  ProgressTask(TaskType::ShopFirstCash, 0, false);
}

void QuickWinController::ProgressTask(TaskType type, int amount, bool applyMulti) {
  if (!quickWinIsRunning || !_model || _activeTaskIndex == -1) return;
  const auto* task = _model->ActiveDayTask(_activeTaskIndex);
  // Progress counts for the active task's type alone; actions of other types are dropped, not
  // saved for a later task.
  if (task == nullptr || task->taskType != type) return;
  DataManager* data = Data();
  // Held in 64 bits so that the product of two ints cannot overflow.
  int64_t added = amount;
  // The floor of 1 keeps a multiplier of zero or less from wiping out the progress.
  if (applyMulti && data) added *= std::max(1, data->GetGameMultiplier());
  const int index = _activeTaskIndex;
  // Zero and negative amounts are left out; a negative one would become a huge number in the
  // unsigned cast.
  if (added > 0) _model->SetTaskAmount(index, _model->TaskAmount(index) + uint64_t(added));
  if (_model->TaskAmount(index) >= AmountNeeded(*task)) {
    // Set before the snapshot, which counts tasks by state and so includes this one.
    _model->SetTaskRewardState(index, TaskState::Completed);
    SendSnapshot("CompleteTask");
    Vevivediv::SendGameplayEvent("Gameplay/QuickWin/CompleteTask/" + std::to_string(index),
                                 {{"WeekIndex", _model->DataJson->WeekIndex},
                                  {"DayIndex", _model->ActiveDayIndex()},
                                  {"TaskIndex", index}});
    // The next task opens on completion, without waiting for the claim. After the last task none
    // is opened, and FindActiveTask then gives -1.
    if (index < QuickWinModel::TaskCount - 1)
      _model->SetTaskRewardState(index + 1, TaskState::InProgress);
    FindActiveTask();
    RefreshBadge();
  }
  RefreshIcon();
  if (_viewPanel && _viewPanel->IsShown()) RefreshTaskRows();
}

// ---- claims -------------------------------------------------------------------------------

void QuickWinController::GetTaskReward(int taskIndex) {
  if (!_model || taskIndex < 0 || taskIndex >= QuickWinModel::TaskCount) return;
  // This also stops a repeated claim, since the state becomes Claimed further down, before the
  // panel is given the rewards.
  if (_model->GetTaskRewardState(taskIndex) != TaskState::Completed) return;
  // Looked up before any state changes, so that a missing panel costs the player nothing.
  IRewardManager* panel = IUiRewardPanel::Current().rewardManager();
  if (panel == nullptr) {
    engine::Log::Error("Quick win: no reward panel; the task stays to claim");
    return;
  }
  QuickWinJsonData& json = *_model->DataJson;
  // The task, its reward, its tokens and its day number are all read before the block below can
  // clear UnclaimedDayIndex and reset the tasks.
  const auto* task = _model->ActiveDayTask(taskIndex);
  std::shared_ptr<Reward> reward = task ? ToReward(task->reward) : nullptr;
  IRewardManager::ItemList items;
  if (auto item = PanelItem(reward)) items.push_back(item);
  // A held-over day pays tokens only while its index is below the current one. Held day 2 on day 3
  // pays; held day 6 after the wrap to day 0 does not, as the bar has been reset for the new week
  // by then.
  const bool paysTokens = json.UnclaimedDayIndex == -1 || json.UnclaimedDayIndex < json.DayIndex;
  const int tokens = paysTokens ? _model->TaskCompletionPoints(taskIndex) : 0;
  if (tokens > 0) items.push_back(std::make_shared<RewardManagerQuickWinToken>(tokens));
  const int dayNumber = _model->ActiveDayIndex() + 1;
  const int taskNumber = taskIndex + 1;

  // The claim, its tokens and the milestones they reach go into the reward
  // panel's commit.
  _model->SetTaskRewardState(taskIndex, TaskState::Claimed);
  const int oldTotal = json.RewardBarTokenAmount;
  json.RewardBarTokenAmount += tokens;
  const int newTotal = json.RewardBarTokenAmount;
  const int week = json.WeekIndex;
  const std::vector<int> crossed =
      CrossedMilestones(_model->WeekRewardItems(week), oldTotal, newTotal);
  // Once the last waiting reward of a held-over day is claimed, the current day begins with fresh
  // tasks. With two tasks waiting, the first claim leaves the hold in place and the second one
  // ends it.
  if (json.UnclaimedDayIndex != -1 &&
      std::none_of(json.Tasks.begin(), json.Tasks.end(),
                   [](const auto& t) { return t.taskState == TaskState::Completed; })) {
    json.UnclaimedDayIndex = -1;
    for (auto& t : json.Tasks) t = {};
    json.Tasks[0].taskState = TaskState::InProgress;
  }
  FindActiveTask();

  std::vector<RewardSetRequest> sets;
  RewardSetRequest taskSet;
  taskSet.items = std::move(items);
  taskSet.reason = "QuickWin/Task_" + std::to_string(taskIndex);
  taskSet.header = std::make_shared<EmptyRewardHeaderConfig>();
  // The totals and numbers are captured by value, because the state may have moved on by the time
  // the callback runs. The bar is animated from the old total by the tokens of this claim.
  taskSet.doAfterReward = [this, reward, oldTotal, tokens, dayNumber, taskNumber] {
    if (_viewPanel && tokens > 0)
      _viewPanel->FillProgressBar(oldTotal, tokens, QuickWinModel::MaxWeekToken);
    AlbumEvent(reward);
    DesignEvent("Quick Win:" + std::to_string(dayNumber) + ":" + std::to_string(taskNumber));
    SendRewardAnalytics(reward,
                        "Day_" + std::to_string(dayNumber) + "_" + std::to_string(taskNumber));
    // The milestone tiles are refreshed here and not with the immediate refreshes at the end, so
    // they change together with the bar.
    RefreshWeeklyRows();
  };
  sets.push_back(std::move(taskSet));
  // Each milestone gets a set of its own after the task's set, in table order, so one claim that
  // reaches two milestones sends three sets.
  for (int position : crossed) {
    // Positions start at one, hence the step back for the index.
    const auto& item = _model->WeekRewardItems(week)[std::size_t(position - 1)];
    std::shared_ptr<Reward> milestoneReward = ToReward(item.reward);
    RewardSetRequest set;
    if (auto panelItem = PanelItem(milestoneReward)) set.items.push_back(panelItem);
    set.reason = "QuickWin/RewardBar";
    set.header = std::make_shared<EmptyRewardHeaderConfig>();
    set.doAfterReward = [this, milestoneReward, week, position] {
      AlbumEvent(milestoneReward);
      DataManager* data = Data();
      // The name stays empty when there is no map or the level is outside it; the event is still
      // sent and then ends in a colon. Week 0 and position 2 are reported as "Quick Win Bar:1:2:"
      // followed by the name.
      std::string city;
      if (data && data->citiesMapSO) {
        const int level = data->GetCityLevel();
        if (level >= 0 && level < int(data->citiesMapSO->cityMapDatas.size()))
          city = data->citiesMapSO->cityMapDatas[std::size_t(level)].cityName;
      }
      DesignEvent("Quick Win Bar:" + std::to_string(week + 1) + ":" + std::to_string(position) +
                  ":" + city);
      SendRewardAnalytics(milestoneReward,
                          "Week_" + std::to_string(week + 1) + "_" + std::to_string(position));
    };
    sets.push_back(std::move(set));
  }
  panel->GetRewardSets(std::move(sets));
  RefreshTaskRows();
  RefreshIcon();
  RefreshBadge();
}

// Cash and dice are the two kinds reported as resources. Album packs go through AlbumEvent, and a
// null reward matches neither cast.
void QuickWinController::SendRewardAnalytics(const std::shared_ptr<Reward>& reward,
                                             const std::string& itemId) {
  if (auto cash = std::dynamic_pointer_cast<CashReward>(reward))
    IOutsideAnalytics::Current().NewResourceEvent(IOutsideAnalytics::ResourceFlow::Source, "Money",
                                                  double(cash->GetAmount()), kItemType, itemId);
  else if (auto dice = std::dynamic_pointer_cast<DiceReward>(reward))
    IOutsideAnalytics::Current().NewResourceEvent(IOutsideAnalytics::ResourceFlow::Source, "Dice",
                                                  dice->diceAmount, kItemType, itemId);
}

int QuickWinController::GetRewardBarMilestoneNumber() const {
  if (!_model) return 0;
  int count = 0;
  for (const auto& item : _model->WeekRewardItems(_model->DataJson->WeekIndex)) {
    // Stopping at the first threshold not reached relies on the items being in ascending order.
    // With 10, 20 and 30 and a total of 20, the result is 2.
    if (item.pointsNeeded > _model->DataJson->RewardBarTokenAmount) break;
    ++count;
  }
  return count;
}

// ---- views ---------------------------------------------------------------------------------

void QuickWinController::RefreshAll() {
  RefreshWeeklyRows();
  RefreshIcon();
  RefreshBadge();
  if (_viewPanel) _viewPanel->SetDayIndexText(_model->DataJson->DayIndex);
  RefreshTaskRows();
}

void QuickWinController::RefreshTaskRows() {
  if (_viewPanel == nullptr || !_model) return;
  for (int i = 0; i < QuickWinModel::TaskCount; ++i) {
    const auto* task = _model->ActiveDayTask(i);
    // Without a configured task the row keeps what it showed before.
    if (task == nullptr) continue;
    std::shared_ptr<Reward> reward = ToReward(task->reward);
    const TaskState state = _model->GetTaskRewardState(i);
    // Stays empty unless the task is completed, so the other states pass the panel no claim
    // action.
    std::function<void()> claim;
    if (state == TaskState::Completed)
      claim = [this, i] {
        GetTaskReward(i);
        ISoundManager::Current().PlayAudioClip(SoundType::General_CollectBtn);
      };
    _viewPanel->UpdateTaskStateDisplay(
        _model->GetTaskTheme(task->taskType), i, state, reward ? reward->GetRewardItem() : kNoBox,
        reward ? reward->ShowAmount() : "", _model->TaskAmount(i), AmountNeeded(*task),
        _model->TaskCompletionPoints(i), std::move(claim));
  }
}

void QuickWinController::RefreshWeeklyRows() {
  if (_viewPanel == nullptr || !_model) return;
  const auto& items = _model->WeekRewardItems(_model->DataJson->WeekIndex);
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::shared_ptr<Reward> reward = ToReward(items[i].reward);
    _viewPanel->SetWeeklyRewards(int(i), reward ? reward->GetRewardItem() : kNoBox,
                                 reward ? reward->ShowAmount() : "",
                                 _model->DataJson->RewardBarTokenAmount, items[i].pointsNeeded);
  }
}

void QuickWinController::RefreshIcon() {
  if (_viewIcon == nullptr || !_model) return;
  if (_activeTaskIndex != -1) {
    const auto* task = _model->ActiveDayTask(_activeTaskIndex);
    // Without a configured task the target is taken as 1, which keeps the division below valid.
    const uint64_t needed = task ? AmountNeeded(*task) : 1;
    // A target of zero counts as full and avoids a division by zero. Progress past the target is
    // capped: 15 of 20 gives 0.75, 25 of 20 gives 1.
    const float fill =
        needed == 0 ? 1.0f
                    : std::min(1.0f, float(_model->TaskAmount(_activeTaskIndex)) / float(needed));
    const auto* theme = task ? _model->GetTaskTheme(task->taskType) : nullptr;
    _viewIcon->SetIconState(TaskState::InProgress, _activeTaskIndex, theme ? theme->iconSprite : "",
                            fill);
    return;
  }
  // No task is active, either because the day's tasks are done or because a held-over day is
  // waiting. One unclaimed reward is enough to show Completed.
  const bool waiting =
      std::any_of(_model->DataJson->Tasks.begin(), _model->DataJson->Tasks.end(),
                  [](const auto& t) { return t.taskState == TaskState::Completed; });
  _viewIcon->SetIconState(waiting ? TaskState::Completed : TaskState::Claimed, 0, "", 1);
}

void QuickWinController::RefreshBadge() {
  if (_viewIcon == nullptr || !_model) return;
  int completed = 0;
  for (const auto& t : _model->DataJson->Tasks)
    if (t.taskState == TaskState::Completed) ++completed;
  // Zero is passed on too, so the view also hears of the last claim.
  _viewIcon->SetNotification(completed);
}

void QuickWinController::StartCountdown() {
  // The panel owns the timer. Without a panel there is no countdown, and the day changes when
  // Enable runs at a later start.
  if (_viewPanel == nullptr || !_model) return;
  _viewPanel->SetTimer(_model->DataJson->TodayFinishTime, [this] { OnCountdownEnd(); });
}

void QuickWinController::OnCountdownEnd() {
  QuickWinJsonData& json = *_model->DataJson;
  // The rollover comes first, since everything after it reads the new state: the active task, the
  // bar, the rows and the finish time for the next countdown.
  UpdateTodayTasks(json, json.TodayFinishTime, engine().clock().Now(), _model->DaysCount(),
                   _model->WeeksCount());
  FindActiveTask();
  if (_viewIcon) _viewIcon->SetLastTaskIndex(_activeTaskIndex == -1 ? 2 : _activeTaskIndex);
  if (_viewPanel) _viewPanel->SetBar(json.RewardBarTokenAmount, QuickWinModel::MaxWeekToken);
  RefreshAll();
  StartCountdown();
  // The ended day's notification is reset before one with the new finish time is added.
  if (GameManager* hub = GameManager::instance(); hub && hub->notificationManager)
    hub->notificationManager->ResetNotification(NotificationType::QuickWinDailyTasks);
  ScheduleNotification();
}

void QuickWinController::ScheduleNotification() {
  GameManager* hub = GameManager::instance();
  if (hub == nullptr || !hub->notificationManager || !_model) return;
  // The finish time is passed as it stands now, so this has to be called again whenever that time
  // moves, as OnCountdownEnd does.
  hub->notificationManager->AddNotification(
      NotificationType::QuickWinDailyTasks, kNotificationTitle, kNotificationText,
      NotificationIcon::QuickWin, _model->DataJson->TodayFinishTime, true);
}

void QuickWinController::SendSnapshot(const std::string& state) {
  if (!_model) return;
  const QuickWinJsonData& json = *_model->DataJson;
  // Claimed tasks are counted as completed as well in the report: one waiting and one claimed give
  // TasksCompleted 2 and TasksReceived 1.
  int completed = 0, claimed = 0;
  for (const auto& t : json.Tasks) {
    if (t.taskState == TaskState::Completed) ++completed;
    if (t.taskState == TaskState::Claimed) ++claimed;
  }
  DataManager* data = Data();
  const double left = (json.TodayFinishTime - engine().clock().Now()).TotalSeconds();
  // The time left is negative once the finish has passed. Clamping to the int range keeps the
  // conversion below defined for finish times very far away.
  const double clamped = std::clamp(left, double(INT32_MIN), double(INT32_MAX));
  Vevivediv::SendSnapshot("QuickWin/" + state, {{"TasksCompleted", completed + claimed},
                                                {"TasksReceived", claimed},
                                                {"Week", json.WeekIndex},
                                                {"Day", _model->ActiveDayIndex()},
                                                {"Milestone", GetRewardBarMilestoneNumber()},
                                                {"ChecksCount", json.RewardBarTokenAmount},
                                                {"City", data ? data->GetCityLevel() : 0},
                                                {"TimeRemaining", int(clamped)}});
}

}  // namespace game

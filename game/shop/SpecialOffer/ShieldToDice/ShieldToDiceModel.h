#pragma once
// The shield-to-dice event's configuration and its seven saved keys: the
// start of the current or next activation, the tokens gained in it, the last
// claimed step, whether it was bought, whether its start was reported, the
// last step whose arrival the panel showed, and whether every step was
// claimed. Every getter and setter goes to the store; nothing is cached.
//
// A configuration the schedule cannot run on (a period or a length of no
// days, no steps, thresholds that do not rise from above 0) is refused when
// the model is built: the event then never starts.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/core/config/ShieldToDiceDataSO.h"

namespace game {

class DataManager;

class ShieldToDiceModel {
 public:
  using Row = config::ShieldToDiceDataSO::ShieldToDiceData::ShieldToDiceRowReward;

  explicit ShieldToDiceModel(DataManager& data);

  const config::ShieldToDiceDataSO* DataSO = nullptr;
  // The configuration passed its checks.
  bool IsValid() const { return valid_; }
  // Why `data` cannot run (empty: it can).
  static std::string Problem(const config::ShieldToDiceDataSO::ShieldToDiceData& data);

  std::optional<engine::DateTime> StartTime();
  void SetStartTime(const std::optional<engine::DateTime>& time);
  int TokenCount();
  void SetTokenCount(int value);
  int LastClaimedIndex();
  void SetLastClaimedIndex(int value);
  bool IsPurchased();
  void SetIsPurchased(bool value);
  bool IsStartEventSent();
  void SetIsStartEventSent(bool value);
  int LastStepIndexShown();
  void SetLastStepIndexShown(int value);
  bool ReceivedAllRewards();
  void SetReceivedAllRewards(bool value);

  int ReachCityIndex() const;
  int ActiveDayCount() const;
  int DaysBetweenActivation() const;
  const std::vector<Row>& RowRewards() const;
  int StepCount() const { return int(RowRewards().size()); }
  int32_t Price() const;
  int32_t PurchaseDiceRewardCount() const;
  int32_t TotalDiceRewardCount() const;

 private:
  DataManager& data_;
  bool valid_ = false;
};

}  // namespace game

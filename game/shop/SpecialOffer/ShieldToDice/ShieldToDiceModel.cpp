/*
 * Checks the event's configuration once, on construction, and forwards each piece of progress
 * straight to DataManager. The controller reads and writes all of its saved state through here, so
 * it must consult IsValid before relying on the schedule or the thresholds. A missing
 * configuration is logged and leaves the getters returning zeros and an empty step list.
 */
#include "game/shop/SpecialOffer/ShieldToDice/ShieldToDiceModel.h"

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/DataManager.h"

namespace game {

namespace {
// RowRewards returns a reference, so its empty result needs an object that outlives the call; a
// temporary would dangle.
const std::vector<ShieldToDiceModel::Row> kNoRows;
}

ShieldToDiceModel::ShieldToDiceModel(DataManager& data) : data_(data) {
  DataSO = data.ShieldToDiceDataSO;
  // Returning here leaves valid_ false, the same outcome as a refused configuration.
  if (DataSO == nullptr) {
    engine::Log::Error("ShieldToDiceDataSO is not initialized.");
    return;
  }
  const std::string problem = Problem(DataSO->shieldToDiceData);
  valid_ = problem.empty();
  if (!valid_)
    engine::Log::Error("ShieldToDiceDataSO is refused (", problem, "); the event is off");
}

std::string ShieldToDiceModel::Problem(const config::ShieldToDiceDataSO::ShieldToDiceData& data) {
  // The schedule rolls over one period at a time: a period of no days would
  // never reach now.
  if (data.daysBetweenActivation <= 0) return "daysBetweenActivation is not positive";
  if (data.activeDayCount <= 0) return "activeDayCount is not positive";
  if (data.rowRewards.empty()) return "there are no steps";
  // Starting from 0 forces the first threshold to be at least 1, which the controller's Progress
  // divides by. Thresholds 5, 12, 12 are refused at index 2, because equal neighbours would make a
  // later divisor zero.
  int previous = 0;
  for (std::size_t i = 0; i < data.rowRewards.size(); ++i) {
    if (data.rowRewards[i].minShieldNeeded <= previous)
      return "the threshold of step " + std::to_string(i) + " does not rise above " +
             std::to_string(previous);
    previous = data.rowRewards[i].minShieldNeeded;
  }
  return {};
}

// Empty until the first activation. After a rollover it may lie in the future, meaning the next
// activation is still waiting.
std::optional<engine::DateTime> ShieldToDiceModel::StartTime() {
  return data_.GetShieldToDiceTime();
}
void ShieldToDiceModel::SetStartTime(const std::optional<engine::DateTime>& time) {
  data_.SetShieldToDiceTime(time);
}
int ShieldToDiceModel::TokenCount() {
  return data_.GetShieldToDiceTokenCount();
}
void ShieldToDiceModel::SetTokenCount(int value) {
  data_.SetShieldToDiceTokenCount(value);
}
// The index of a step, not a count: the controller resets it to -1 for a fresh activation, and 0
// means the first step was claimed.
int ShieldToDiceModel::LastClaimedIndex() {
  return data_.GetShieldToDiceLastClaimedIndex();
}
void ShieldToDiceModel::SetLastClaimedIndex(int value) {
  data_.SetShieldToDiceLastClaimedIndex(value);
}
bool ShieldToDiceModel::IsPurchased() {
  return data_.GetShieldToDiceIsPurchased();
}
void ShieldToDiceModel::SetIsPurchased(bool value) {
  data_.SetShieldToDiceIsPurchased(value);
}
bool ShieldToDiceModel::IsStartEventSent() {
  return data_.GetShieldToDiceIsStartEventSent();
}
void ShieldToDiceModel::SetIsStartEventSent(bool value) {
  data_.SetShieldToDiceIsStartEventSent(value);
}
// Kept apart from the claimed index, because a step's arrival can be shown long before it is paid
// for.
int ShieldToDiceModel::LastStepIndexShown() {
  return data_.GetShieldToDiceLastStepIndexShown();
}
void ShieldToDiceModel::SetLastStepIndexShown(int value) {
  data_.SetShieldToDiceLastStepIndexShown(value);
}
bool ShieldToDiceModel::ReceivedAllRewards() {
  return data_.GetShieldToDiceReceivedAllRewards();
}
void ShieldToDiceModel::SetReceivedAllRewards(bool value) {
  data_.SetShieldToDiceReceivedAllRewards(value);
}

int ShieldToDiceModel::ReachCityIndex() const {
  return DataSO != nullptr ? DataSO->shieldToDiceData.reachCityIndex : 0;
}
int ShieldToDiceModel::ActiveDayCount() const {
  return DataSO != nullptr ? DataSO->shieldToDiceData.activeDayCount : 0;
}
// Measured from one start to the next, not from an end to the next start.
int ShieldToDiceModel::DaysBetweenActivation() const {
  return DataSO != nullptr ? DataSO->shieldToDiceData.daysBetweenActivation : 0;
}
// The reference points into the configuration itself, so it must not be kept longer than that
// object lives.
const std::vector<ShieldToDiceModel::Row>& ShieldToDiceModel::RowRewards() const {
  return DataSO != nullptr ? DataSO->shieldToDiceData.rowRewards : kNoRows;
}
int32_t ShieldToDiceModel::Price() const {
  return DataSO != nullptr ? DataSO->shieldToDiceData.price : 0;
}
int32_t ShieldToDiceModel::PurchaseDiceRewardCount() const {
  return DataSO != nullptr ? DataSO->shieldToDiceData.purchaseDiceRewardCount : 0;
}
int32_t ShieldToDiceModel::TotalDiceRewardCount() const {
  return DataSO != nullptr ? DataSO->shieldToDiceData.totalDiceRewardCount : 0;
}

}  // namespace game

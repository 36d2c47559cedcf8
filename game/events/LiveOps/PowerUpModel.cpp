/*
 * Binds one model to one event through four member-function pointers, so the same clock logic
 * serves every event. Each Keys factory picks the accessors of its event, and the getters and
 * setters call through them on the DataManager given at construction; the model caches neither
 * time. IsActive is the one place that decides whether the event runs, and RemainTime builds on
 * it. Both can therefore write the last-seen time although they look like plain queries.
 */
#include "game/events/LiveOps/PowerUpModel.h"

#include "game/core/GamePlay/Management/DataManager.h"

namespace game {

PowerUpModel::Keys PowerUpModel::BoardRushKeys() {
  return {&DataManager::GetBoardRushTime, &DataManager::SetBoardRushTime,
          &DataManager::GetBoardRushLastSeen, &DataManager::SetBoardRushLastSeen};
}
PowerUpModel::Keys PowerUpModel::BuilderBashKeys() {
  return {&DataManager::GetBuilderBashTime, &DataManager::SetBuilderBashTime,
          &DataManager::GetBuilderBashLastSeen, &DataManager::SetBuilderBashLastSeen};
}
PowerUpModel::Keys PowerUpModel::CashGrabKeys() {
  return {&DataManager::GetCashGrabTime, &DataManager::SetCashGrabTime,
          &DataManager::GetCashGrabLastSeen, &DataManager::SetCashGrabLastSeen};
}
PowerUpModel::Keys PowerUpModel::HighRollerKeys() {
  return {&DataManager::GetHighRollerTime, &DataManager::SetHighRollerTime,
          &DataManager::GetHighRollerLastSeen, &DataManager::SetHighRollerLastSeen};
}
// The last-seen accessors spell LandMark with a capital M and the finish-time ones do not; both
// pairs belong to this event.
PowerUpModel::Keys PowerUpModel::LandmarkRushKeys() {
  return {&DataManager::GetLandmarkRushTime, &DataManager::SetLandmarkRushTime,
          &DataManager::GetLandMarkRushLastSeen, &DataManager::SetLandMarkRushLastSeen};
}
PowerUpModel::Keys PowerUpModel::RentFrenzyKeys() {
  return {&DataManager::GetRentFrenzyTime, &DataManager::SetRentFrenzyTime,
          &DataManager::GetRentFrenzyLastSeen, &DataManager::SetRentFrenzyLastSeen};
}
PowerUpModel::Keys PowerUpModel::RollMatchKeys() {
  return {&DataManager::GetRollMatchTime, &DataManager::SetRollMatchTime,
          &DataManager::GetRollMatchLastSeen, &DataManager::SetRollMatchLastSeen};
}

engine::DateTime PowerUpModel::FinishTime() const {
  return (data_->*keys_.getFinishTime)();
}

void PowerUpModel::SetFinishTime(const engine::DateTime& value) {
  (data_->*keys_.setFinishTime)(value);
}

engine::DateTime PowerUpModel::LastSeenTime() const {
  return (data_->*keys_.getLastSeenTime)();
}

void PowerUpModel::SetLastSeenTime(const engine::DateTime& value) {
  (data_->*keys_.setLastSeenTime)(value);
}

engine::DateTime PowerUpModel::Now() const {
  return data_->Clock().Now();
}

// With a last-seen time of 12:00 and a finish of 12:30, a call at 12:10 stores 12:10 and returns
// true. A later call at 11:50 returns false and leaves 12:10 in place, so the event runs again
// once the clock has passed that moment. At exactly 12:30 the result is false.
bool PowerUpModel::IsActive() {
  const engine::DateTime now = Now();
  if (now < LastSeenTime()) return false;
  SetLastSeenTime(now);
  return FinishTime() > now;
}

engine::TimeSpan PowerUpModel::RemainTime() {
  if (!IsActive()) return {};
  return FinishTime() - Now();
}

void PowerUpModel::MarkSeen() {
  const engine::DateTime now = Now();
  if (now >= LastSeenTime()) SetLastSeenTime(now);
}

}  // namespace game

/*
 * Picks the current day's events from a configured loop of days, using a counter kept in a saved
 * document. Create is the way in: it needs a configured calendar, then takes the store's document
 * or builds a new one, so the other methods use config_ and document_ without null checks. The
 * model and the DataManager hold the same document.
 */
#include "game/events/CalendarEvent/EventCalendarModel.h"

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/DataManager.h"

namespace game {

std::optional<EventCalendarModel> EventCalendarModel::Create(DataManager& data) {
  if (data.EventCalendarDataSO == nullptr) {
    engine::Log::Error("PowerUpCalendarSO is not initialized.");
    return std::nullopt;
  }
  EventCalendarModel model(data, *data.EventCalendarDataSO);
  model.LoadData();
  return model;
}

bool EventCalendarModel::IsEventCalendarActive() const {
  return data_->GetCityLevel() >= config_->ActivateCityIndex;
}

int EventCalendarModel::PowerupsDay() const {
  if (config_->DayLoopCount <= 0) return -1;
  // The stored counter is not wrapped, only this reading of it: counter 9 in a loop of 7 gives day
  // 2.
  return document_->PowerupsDayCounter % config_->DayLoopCount;
}

const std::vector<EventCalendarModel::Schedule>* EventCalendarModel::TodayEvents() const {
  const int day = PowerupsDay();
  if (day < 0 || day >= static_cast<int>(config_->days.size())) return nullptr;
  return &config_->days[static_cast<std::size_t>(day)].events;
}

std::optional<int> EventCalendarModel::PowerUpDuration(config::PowerUpType type) const {
  const auto index = static_cast<std::size_t>(type);
  if (index >= config_->powerUpDurations.size()) return std::nullopt;
  return config_->powerUpDurations[index].powerUpDuration;
}

engine::DateTime EventCalendarModel::NextResetTime(const engine::DateTime& now) const {
  engine::DateTime reset = config_->resetTime.ToTodayDateTime(now);
  // At exactly the reset time this already moves on to the next day's reset.
  if (!(now < reset)) reset = reset.AddDays(1);
  return reset;
}

void EventCalendarModel::LoadData() {
  document_ = data_->EventCalendarJson;
  if (!document_) CreateData();
}

void EventCalendarModel::CreateData() {
  const engine::DateTime now = data_->Clock().Now();
  document_ = std::make_shared<EventCalendarJsonData>();
  document_->PowerupsDayCounter = 0;
  document_->PowerupsResetTime = NextResetTime(now);
  // One day back, so a new document does not count as activated today.
  document_->PowerupsLastActivationTime = now.AddDays(-1);
  SaveData();
}

void EventCalendarModel::SaveData() {
  data_->EventCalendarJson = document_;
}

}  // namespace game

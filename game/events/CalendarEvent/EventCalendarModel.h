#pragma once
// The event calendar's data: the configured loop of calendar days
// (EventCalendarDataSO) and the saved "EventCalendarInfo" document, which the
// player state store keeps and writes in its save cycle.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/core/Data/EventCalendarJsonData.h"
#include "game/core/config/EventCalendarDataSO.h"

namespace game {

class DataManager;

class EventCalendarModel {
 public:
  using Schedule = config::EventCalendarDataSO::EventSchedule;

  // The model over the registry's calendar, with the saved document or a
  // new one; nothing (with the error "PowerUpCalendarSO is not
  // initialized.") when no calendar is configured.
  static std::optional<EventCalendarModel> Create(DataManager& data);

  const config::EventCalendarDataSO& DataSO() const { return *config_; }
  EventCalendarJsonData& DataJson() { return *document_; }

  // The player has reached the calendar's city.
  bool IsEventCalendarActive() const;
  // The day counter in the loop; -1 when the loop is not configured.
  int PowerupsDay() const;
  // The events of the current calendar day; nothing for a day the
  // configuration lacks.
  const std::vector<Schedule>* TodayEvents() const;
  // The minutes configured for a power-up type; nothing when it has none.
  std::optional<int> PowerUpDuration(config::PowerUpType type) const;
  config::TimeOfDay DefaultResetTime() const { return config_->resetTime; }
  // The configured reset time on the day of `now`, a day later when `now`
  // is not before it.
  engine::DateTime NextResetTime(const engine::DateTime& now) const;

  void LoadData();
  void SaveData();
  void CreateData();

 private:
  EventCalendarModel(DataManager& data, const config::EventCalendarDataSO& config)
      : data_(&data), config_(&config) {}

  DataManager* data_;
  const config::EventCalendarDataSO* config_;
  std::shared_ptr<EventCalendarJsonData> document_;
};

}  // namespace game

#pragma once
// The saved state of one timed power-up event: its finish time and the last
// moment it was seen, two local date-times in the preferences store read and
// written through the player state store's accessors of that event.
//
//   PowerUpModel model(*DataManager::Instance(), PowerUpModel::BoardRushKeys());
//   if (model.IsActive()) view->SetTimer(model.RemainTime(), ...);
//
// The clock-turned-back rule: an event reads as running only while the
// device clock is not earlier than the last moment it was seen, so turning
// the clock back never lengthens it. Setters leave the saving to the store's
// save cycle.

#include "engine/core/DateTime.h"

namespace game {

class DataManager;

class PowerUpModel {
 public:
  // The two accessor pairs of one event.
  struct Keys {
    engine::DateTime (DataManager::*getFinishTime)();
    void (DataManager::*setFinishTime)(const engine::DateTime&);
    engine::DateTime (DataManager::*getLastSeenTime)();
    void (DataManager::*setLastSeenTime)(const engine::DateTime&);
  };

  static Keys BoardRushKeys();
  static Keys BuilderBashKeys();
  static Keys CashGrabKeys();
  static Keys HighRollerKeys();
  static Keys LandmarkRushKeys();
  static Keys RentFrenzyKeys();
  static Keys RollMatchKeys();

  PowerUpModel(DataManager& data, Keys keys) : data_(&data), keys_(keys) {}

  engine::DateTime FinishTime() const;
  void SetFinishTime(const engine::DateTime& value);
  engine::DateTime LastSeenTime() const;
  void SetLastSeenTime(const engine::DateTime& value);

  // Now earlier than the last-seen time: false, nothing written. Otherwise
  // the last-seen time becomes now and the event runs while its finish time
  // is later than now.
  bool IsActive();
  // The finish time minus now while the event runs, else zero.
  engine::TimeSpan RemainTime();
  // Moves the last-seen time up to now (never back): the running countdown
  // calls it every second, so a clock turned back after the last tick reads
  // as not running at the next start.
  void MarkSeen();

  // The device's local time.
  engine::DateTime Now() const;

 private:
  DataManager* data_;
  Keys keys_;
};

}  // namespace game

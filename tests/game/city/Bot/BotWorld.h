/*
 * Starts the game at a chosen balance, then lets a test put its own raids or bot table in place
 * and read back what was announced and saved. StartBots has to run first, as the accessors reach
 * through the hub and data of the started game. Raid, Table and Zone only build values, which have
 * no effect until a test stores them.
 */
#pragma once
// The whole game in the second city (the first whose bots raid), with a
// notification recorder in the hub and helpers that plan raids and build
// landmarks the way the saved state holds them.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "game/city/Bot/BotManager.h"
#include "game/city/Reports/ReportManager.h"
#include "game/core/Data/AttackReport.h"
#include "game/core/Features/Ui/INotificationManager.h"
#include "game/core/config/BotDataSO.h"
#include "game/core/config/BuildingsDataSO.h"
#include "game/core/config/CitiesMapSO.h"
#include "game/ui/Hub/UiManager.h"
#include "tests/game/city/CityWorld.h"
#include "tests/support/GameWorld.h"

namespace bottest {

struct Scheduled {
  game::NotificationType type;
  std::string text;
  engine::DateTime date;
};

class RecordedNotifications : public game::INotificationManager {
 public:
  std::vector<Scheduled> scheduled;
  void AddNotification(game::NotificationType type, const std::string&, const std::string& message,
                       game::NotificationIcon, const engine::DateTime& date, bool) override {
    scheduled.push_back({type, message, date});
  }
  void ResetNotification(game::NotificationType type) override {
    std::erase_if(scheduled, [type](const Scheduled& s) { return s.type == type; });
  }
  std::vector<engine::DateTime> Dates(game::NotificationType type) const {
    std::vector<engine::DateTime> found;
    for (const Scheduled& s : scheduled)
      if (s.type == type) found.push_back(s.date);
    return found;
  }
};

class BotWorld : public gametest::GameWorld {
 protected:
  static constexpr int kCity = 1;

  // Starts in the second city with `money`, after `more` wrote its state.
  void StartBots(uint64_t money, std::function<void(platform::PlayerPrefs&)> more = {}) {
    // `more` runs last, so a key it writes again replaces the balance or city set here.
    StartGame([money, more](platform::PlayerPrefs& p) {
      p.SetString("TotalMoney", std::to_string(money));
      p.SetInt("CityLevel", kCity);
      if (more) more(p);
    });
    outsideHandle_ = citytest::RecordOutside(outside);
    // Anything announced before this line bypasses the recorder, and the run below can still add
    // entries, so a test that needs an exact list clears `scheduled` first.
    hub()->notificationManager = &notifications;
    RunFor(1.5);
  }

  // The saved state, as the next start reads it.
  std::unique_ptr<platform::PlayerPrefs> SavedPrefs() {
    // A second store opened on the same file sees only what was written out, not a change still
    // held in the running game's memory.
    return std::make_unique<platform::PlayerPrefs>(dataDir() / "PlayerPrefs.sqlite");
  }

  game::BotManager& bots() { return *dynamic_cast<game::BotManager*>(hub()->botManager); }
  game::ReportManager& reports() {
    return *dynamic_cast<game::ReportManager*>(ui().reportManager());
  }

  std::string CityKey() { return data().citiesMapSO->cityMapDatas[kCity].cityName; }
  std::string Landmark(int i) {
    return data().buildingsDataSO->citiesBuildingData[kCity].buildings[std::size_t(i)].buildingName;
  }
  engine::DateTime Now() { return data().Clock().Now(); }

  // A shutdown carries no LostAmount and ignores `amount`; a heist or rent carries the key even
  // when it is 0.
  static game::AttackReport Raid(game::AttackType type, engine::DateTime date, uint64_t amount = 0,
                                 int rival = 1) {
    std::map<std::string, uint64_t> outcome;
    if (type != game::AttackType::Shutdown) outcome["LostAmount"] = amount;
    return game::AttackReport(rival, type, outcome, date);
  }

  // A table of one city (the second) whose zones are given, and one or two bands.
  static game::config::BotDataSO Table(
      std::vector<game::config::BotDataSO::CityZoneBotData> zones) {
    game::config::BotDataSO table;
    // Two entries, so that index 1 exists; entry 0 keeps its defaults. A test that points
    // data().botData at the table must keep it alive while the bots use it.
    table.cityBotDatas.resize(kCity + 1);
    table.cityBotDatas[kCity].isActive = true;
    table.cityBotDatas[kCity].cityZoneBotDatas = std::move(zones);
    table.moneyRangeDatas = {{0, 1000}, {5000, 5000}};
    return table;
  }
  static game::config::BotDataSO::CityZoneBotData Zone(int heists, int shutdowns, int rents,
                                                       float minHour, float maxHour,
                                                       float share = 0.1f) {
    game::config::BotDataSO::CityMoneyZoneData band;
    band.botHeistDatas = {heists, share, share};
    band.botShutdownData = {shutdowns};
    band.botRentData = {rents, 1000, 1000};
    // One entry for each of the two bands in Table, both alike, so a zone plans the same raids
    // below and above 5000 cash.
    return {{band, band}, minHour, maxHour};
  }

  RecordedNotifications notifications;
  citytest::RecordedOutside outside;

 private:
  // Declared after `outside`, so it is released first, while the recorder still exists.
  std::shared_ptr<void> outsideHandle_;
};

}  // namespace bottest

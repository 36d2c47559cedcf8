#pragma once
// Schedules of simulated raids on the player: per city a list of time zones, each with the raids of
// every cash band, and the cash bands themselves.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct BotDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "BotDataSO";

  struct BotShutdownData {
    int32_t count = 0;  // shutdowns in the zone
  };

  struct BotHeistData {
    int32_t count = 0;
    float minPercent = 0;  // share of the cash taken, as a fraction
    float maxPercent = 0;
  };

  struct BotRentData {
    int32_t count = 0;
    int32_t minValue = 0;  // rent taken, both bounds included
    int32_t maxValue = 0;
  };

  // The raids of one zone for one cash band.
  struct CityMoneyZoneData {
    BotShutdownData botShutdownData;
    BotRentData botRentData;
    BotHeistData botHeistDatas;  // a single record despite the name
  };

  struct CityZoneBotData {
    std::vector<CityMoneyZoneData> cityMoneyZoneDatas;  // indexed by cash band
    float minHour = 0;                                  // gap between two raids, in hours
    float maxHour = 0;
  };

  struct CityBotData {
    std::string cityName;                           // label for designers
    std::vector<CityZoneBotData> cityZoneBotDatas;  // consecutive zones of a plan
    bool isActive = false;                          // bots raid in this city
  };

  struct MoneyRangeData {
    int32_t startingValue = 0;  // the band applies from this cash on
    int32_t step = 0;           // width of the re-planning window, positive
  };

  std::vector<CityBotData> cityBotDatas;        // one entry per city, indexed by the city level
  std::vector<MoneyRangeData> moneyRangeDatas;  // in ascending startingValue
};

void ReadFields(ObjectReader& r, BotDataSO& v);

}  // namespace game::config

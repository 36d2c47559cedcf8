/*
 * Reads the board-rush rewards, city by city, with the reward panel's header sprite; a city's
 * place in the list is its level.
 */
#include "game/core/config/BoardRushDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, BoardRushDataSO::CityData& v);

void ReadFields(ObjectReader& r, BoardRushDataSO::CityData& v) {
  r.Field("cityName", v.cityName);
  r.Field("rewards", v.rewards);
}

void ReadFields(ObjectReader& r, BoardRushDataSO& v) {
  r.Field("CitiesData", v.CitiesData);
  r.Field("rewardPanelHeaderSprite", v.rewardPanelHeaderSprite);
}

}  // namespace game::config

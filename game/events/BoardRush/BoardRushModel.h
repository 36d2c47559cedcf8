#pragma once
// Board rush's data: the rewards per city from BoardRushDataSO, the header
// picture of its reward panel, the player's city level and the event's two
// saved times ("BoardRushTimer", "BoardRushLastSeen").

#include <optional>
#include <string>
#include <vector>

#include "game/core/config/BoardRushDataSO.h"
#include "game/events/LiveOps/PowerUpModel.h"

namespace game {

class BoardRushModel : public PowerUpModel {
 public:
  using CityData = config::BoardRushDataSO::CityData;

  // The model over the registry's BoardRushDataSO; nothing (with the error
  // "BoardRushDataSO is not initialized.") when there is none or it lists
  // no city.
  static std::optional<BoardRushModel> Create(DataManager& data);

  const std::vector<CityData>& DataSO() const { return *cities_; }
  const std::string& RewardPanelHeaderSprite() const { return headerSprite_; }
  int CityLevel() const;
  // The entry of `cityLevel`; entry 0 for a level outside the list.
  const CityData& CitySO(int cityLevel) const;

 private:
  BoardRushModel(DataManager& data, const config::BoardRushDataSO& config);

  DataManager* data_;
  const std::vector<CityData>* cities_;
  std::string headerSprite_;
};

}  // namespace game

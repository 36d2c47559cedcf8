/*
 * Answers queries on the per-city reward list and the current city level. Create refuses a missing
 * or empty list, which the fallback in CitySO depends on.
 */
#include "game/events/BoardRush/BoardRushModel.h"

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/DataManager.h"

namespace game {

std::optional<BoardRushModel> BoardRushModel::Create(DataManager& data) {
  const config::BoardRushDataSO* config = data.boardRushDataSO;
  if (config == nullptr || config->CitiesData.empty()) {
    engine::Log::Error("BoardRushDataSO is not initialized.");
    return std::nullopt;
  }
  return BoardRushModel(data, *config);
}

// The data manager and the city list are held by pointer and must outlive the model; the header
// picture's name is copied.
BoardRushModel::BoardRushModel(DataManager& data, const config::BoardRushDataSO& config)
    : PowerUpModel(data, BoardRushKeys()),
      data_(&data),
      cities_(&config.CitiesData),
      headerSprite_(config.rewardPanelHeaderSprite) {}

int BoardRushModel::CityLevel() const {
  return data_->GetCityLevel();
}

// With five entries, level 4 gives the last one, while -1 and 5 both give entry 0.
const BoardRushModel::CityData& BoardRushModel::CitySO(int cityLevel) const {
  if (cityLevel < 0 || cityLevel >= static_cast<int>(cities_->size())) return cities_->front();
  return (*cities_)[static_cast<std::size_t>(cityLevel)];
}

}  // namespace game

#pragma once
// City art: each city's downloadable model and board environment, its map icons and its building
// icons. Two instances exist (the normal order and the city-order test variant). Pictures and
// bundles are named by their text keys.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct ArtDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "ArtDataSO";

  // Icons of one landmark.
  struct BuildingData {
    std::vector<std::string> buildingIcon;  // one sprite key per upgrade level
  };

  // The art of one city.
  struct CityArtData {
    std::string cityName;         // the city's key name
    std::string cityPersianName;  // the name shown to the player
    // The two content slots are filled in memory by the content loader on the
    // shared (const) asset, hence mutable; the asset is never written back.
    mutable std::any cityPrefab;  // the loaded city model; empty until the content loader fills it
    std::string cityAssetReference;         // content-bundle key of the city model
    mutable std::any cityBoardEnvironment;  // the loaded board environment; empty until loaded
    std::string
        cityBoardAssetReference;         // content-bundle key of the board environment; "" for none
    std::string cityActiveSpriteName;    // map icon of the unlocked city, in an icon atlas
    std::string cityDeActiveSpriteName;  // map icon of the locked city
    std::vector<BuildingData> buildingDatas;  // one per landmark, in landmark order
  };

  std::string defaultBoardEnvironment;    // board scenery used while a city's own is not loaded
  std::string cityIconSpritesAtlas;       // content-bundle key of the later cities' map icons
  std::vector<CityArtData> cityArtDatas;  // one entry per city, indexed by the city level
};

void ReadFields(ObjectReader& r, ArtDataSO& v);

}  // namespace game::config

/*
 * Fills the city art asset from its keyed fields, from the list of cities down to the icons of
 * each landmark.
 */
#include "game/core/config/ArtDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, ArtDataSO::BuildingData& v);
void ReadFields(ObjectReader& r, ArtDataSO::CityArtData& v);

void ReadFields(ObjectReader& r, ArtDataSO::BuildingData& v) {
  r.Field("buildingIcon", v.buildingIcon);
}

// The two content slots, cityPrefab and cityBoardEnvironment, are left out on purpose: they hold
// loaded objects, not configuration, and stay empty after this read. Only their bundle keys come
// from the data.
void ReadFields(ObjectReader& r, ArtDataSO::CityArtData& v) {
  r.Field("cityName", v.cityName);
  r.Field("cityPersianName", v.cityPersianName);
  r.Field("cityAssetReference", v.cityAssetReference);
  r.Field("cityBoardAssetReference", v.cityBoardAssetReference);
  r.Field("cityActiveSpriteName", v.cityActiveSpriteName);
  r.Field("cityDeActiveSpriteName", v.cityDeActiveSpriteName);
  r.Field("buildingDatas", v.buildingDatas);
}

void ReadFields(ObjectReader& r, ArtDataSO& v) {
  r.Field("defaultBoardEnvironment", v.defaultBoardEnvironment);
  r.Field("cityIconSpritesAtlas", v.cityIconSpritesAtlas);
  r.Field("cityArtDatas", v.cityArtDatas);
}

}  // namespace game::config

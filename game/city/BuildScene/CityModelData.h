#pragma once
// A city's model as its content bundle describes it: the sky and ground the
// build view is drawn on and, per landmark in landmark order, where its
// figure stands (the middle of its base on the 1080-wide city view), how wide
// it is and its colours. The content loader parses the bundle and keeps the
// result in the city's art slot `cityPrefab`.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Types.h"

namespace platform::content {
class ContentSystem;
struct ContentAsset;
}  // namespace platform::content

namespace game {
namespace config {
struct ArtDataSO;
}

struct CityModelData {
  struct Landmark {
    std::string name;
    float x = 0, y = 0;  // the base's middle, in city-view pixels
    float width = 180;
    engine::Color body{236, 239, 241, 255};
    engine::Color roof{144, 164, 174, 255};
  };

  std::string name;
  engine::Color sky{129, 212, 250, 255};
  engine::Color ground{121, 85, 72, 255};
  std::vector<Landmark> landmarks;

  // A plain layout of `count` landmarks, for a city whose model is unusable.
  static CityModelData Fallback(const std::string& name, std::size_t count);
};

// Reads a bundle's text strictly; nothing (and the JSON path of the first
// problem in `error`) when it is not a city model.
std::optional<CityModelData> ParseCityModel(std::string_view text, std::string* error);

// A loaded city bundle as its art slot holds it (the parsed model), or an
// empty value (and the problem in `error`) when it is not a city model.
std::any DecodeCityModelSlot(const platform::content::ContentAsset& asset, std::string* error);

// The model an art slot holds: its parsed model, or nothing when the slot is
// empty or holds something else.
std::shared_ptr<const CityModelData> CityModelOf(const std::any& cityPrefab);

// Fills the content slots of every city of `art` whose bundle is on the
// device (shipped or downloaded earlier): `cityPrefab` with the parsed city model,
// `cityBoardEnvironment` with the board environment's key. Slots already filled are kept; a bundle
// that is missing or broken leaves its slot empty (logged), so the city counts as not loaded. The
// first city's slot is filled from the model built into the program when its bundle gives none, so
// the first city always has its model.
void FillCityArtSlots(const config::ArtDataSO& art, platform::content::ContentSystem& content);

// The first city's model as the program ships it (its bundle's text).
std::string_view ShippedFirstCityText();

}  // namespace game

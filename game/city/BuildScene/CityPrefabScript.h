#pragma once
// The root of a city's model in the build view: its landmarks by landmark
// index, its direction lights and its look (the volume whose weight, 0 to 1,
// blends the city's look in). InstantiateCityModel builds the model from the
// city's content: each landmark a 2D figure of six stages drawn with UI
// widgets, followed by its effects (see BuildingModel).

#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"

namespace engine::ui {
class CanvasGroup;
}

namespace game {

class BuildingModel;
struct CityModelData;

class CityPrefabScript : public engine::Component {
 public:
  // Devices with at most this much memory light the city without shadows.
  static constexpr int kShadowMemoryMb = 3095;

  struct DirectionLight {
    engine::GameObject* light = nullptr;  // active: the light is on
    bool shadows = true;
  };

  std::vector<BuildingModel*> parents;
  std::vector<DirectionLight> directionLight;
  // The city's look; its alpha is the volume's weight.
  engine::ui::CanvasGroup* cityVolume = nullptr;

  void Adjustlight(int systemMemoryMb);
  void SetLights(bool on);
  float VolumeWeight() const;
  void SetVolumeWeight(float weight);
};

// Builds `model` under `parent` (a UI node covering the city view), with
// `landmarkCount` landmarks: a model with fewer gets plain figures for the
// rest (logged).
CityPrefabScript* InstantiateCityModel(engine::GameObject* parent, const CityModelData& model,
                                       std::size_t landmarkCount);

}  // namespace game

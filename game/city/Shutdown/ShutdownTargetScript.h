#pragma once
// One rotating target over a built landmark of the rival city. Initialised
// with the landmark it stands for, it turns at `rotationSpeed` × (1 + r / 5)
// degrees a second (r uniform in [0, 1]); a tap runs its click action while
// it is active, then tells the tutorial to go on.

#include <functional>
#include <tuple>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "game/city/BuildScene/BuildingModel.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class ShutdownTargetScript : public engine::Component {
 public:
  using Action = std::function<void()>;

  engine::ui::Image* targetImage = nullptr;
  engine::ui::Button* button = nullptr;
  Action onClick;
  bool isActive = true;
  float rotationSpeed = 20;  // degrees a second before the random spread
  int buildingIndex = 0;
  int buildingLevel = 0;

  void Initialize(int index, int level, BuildingModel* model, Action click);
  void Onclick();
  void SetState(bool state);
  void SetOnClick(Action click);
  std::tuple<int, int, BuildingModel*> GetInitialParameters() const;
  BuildingModel* building() const { return building_.Get(); }
  float Speed() const { return speed_; }

 protected:
  void Update() override;

 private:
  engine::WeakRef<BuildingModel> building_;
  float speed_ = 0;
  bool initialized_ = false;
};

}  // namespace game

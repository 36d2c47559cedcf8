#pragma once
// The camera rig of the build view and the shutdown raid, which lives in the
// gameplay scene and is moved by the scenes loaded over the board. Without a
// rig an animation's follow-up runs at once.

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class BuildingModel;

class IBuildAndShutdownCamera {
 public:
  using Action = std::function<void()>;

  virtual ~IBuildAndShutdownCamera() = default;
  virtual void ActiveCamera() {}
  // The view the rig moves and the focus of each landmark (canvas pixels
  // from the view's middle), by landmark index.
  virtual void SetCityView(engine::ui::RectTransform* /*view*/,
                           std::vector<engine::Vector2> /*focus*/) {}
  // Back to the overview of the whole city.
  virtual void ResetCamera() {}
  // The finished city's closing view.
  virtual void ShowCompleteCity() {}
  // The zoom onto a landmark being built, then `afterZoomIn`.
  virtual void buildZoomAnimation(int /*buildingIndex*/, Action afterZoomIn,
                                  Action /*instantUpgrade*/, Action setDoAfter) {
    if (setDoAfter) setDoAfter();
    if (afterZoomIn) afterZoomIn();
  }
  // The shutdown machine's hit on a landmark, then `afterAnimation`.
  virtual void AtackBuilding(int /*buildingIndex*/, int /*buildingLevel*/, bool /*hasShield*/,
                             Action afterAnimation, BuildingModel* /*building*/) {
    if (afterAnimation) afterAnimation();
  }
  // The seconds of a blend between the rig's cameras.
  virtual float DefaultBlendTime() const { return 0; }
  // Zoomed onto a landmark; what runs once the zoom's upgrade has shown.
  virtual bool IsInZoom() const { return false; }
  virtual void SetAfterUpgradeAction(Action /*action*/) {}
};

}  // namespace game

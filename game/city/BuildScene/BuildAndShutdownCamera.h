#pragma once
// The camera rig of the build and shutdown views. Its animator's int "Build"
// (the landmark's 1-based index, 0 for the overview) picks the rig's live
// camera: the overview, or a closer camera on that landmark; the rig blends
// between them and its output moves and scales the city view it is given.
// States "shutdown" + (landmark index + 1) and "cityUpgraded" are the raid's
// shot and the completed city's shot.
//
// buildZoomAnimation zooms onto one build: 0.5 s in, the after-zoom-in
// action, 2 s, back to the overview (not during a tutorial), 1 s, done; a
// zoom started while one runs first finishes that one (its animation is
// started if it was not, and its instant finish runs).
//
// AtackBuilding is the shutdown's shot: the rig zooms onto the landmark and,
// one frame later, the destroyer machine attacks it.

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CameraRig.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "game/core/Features/City/IBuildAndShutdownCamera.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class RectTransform;
}

namespace game {

class BuildingModel;
class DestroyerMachine;

class BuildAndShutdownCamera : public engine::Component, public IBuildAndShutdownCamera {
 public:
  using Action = std::function<void()>;

  static constexpr float kOverviewSize = 960;
  static constexpr float kZoomFactor = 1.6f;
  static constexpr float kBlendSeconds = 0.5f;

  // The shutdown machine (the shutdown raid's).
  engine::GameObject* prefabDestroyerMachine = nullptr;
  DestroyerMachine* destroyerMachine = nullptr;
  engine::anim::Animator* cameraAnimator = nullptr;
  Action afterUpgradeAction;
  Action latestAfterZoomIn;
  Action latestInstantUpgrade;
  bool upgradeAnimationIsCalled = false;
  engine::RoutineHandle buildZoomCoroutine;
  bool cameraIsInZoom = false;
  engine::CameraRig rig;

  // ---- IBuildAndShutdownCamera ----
  void SetCityView(engine::ui::RectTransform* view, std::vector<engine::Vector2> focus) override;
  void buildZoomAnimation(int buildingIndex, Action afterZoomIn, Action instantUpgrade,
                          Action setDoAfter) override;
  void ResetCamera() override;
  void ActiveCamera() override;
  void ShowCompleteCity() override;
  void AtackBuilding(int buildingIndex, int buildingLevel, bool hasShield, Action afterAnimation,
                     BuildingModel* building) override;
  float DefaultBlendTime() const override { return rig.defaultBlend().seconds; }
  bool IsInZoom() const override { return cameraIsInZoom; }
  void SetAfterUpgradeAction(Action action) override { afterUpgradeAction = std::move(action); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Routine ZoomRoutine(int buildingIndex);
  engine::Routine AttackRoutine(int buildingLevel, bool hasShield, Action afterAnimation,
                                BuildingModel* building);
  void ApplyBuildParameter();

  engine::WeakRef<engine::ui::RectTransform> view_;
  std::vector<engine::Vector2> focus_;
  int shownBuild_ = -1;
  engine::RoutineHandle attackCor_;
};

}  // namespace game

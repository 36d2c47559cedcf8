/*
 * Drives a rig of two cameras from one animator integer and applies the rig's output to the city
 * view. Zooms and raids only set "Build"; Update notices the change, switches cameras, advances
 * the blend, then scales and shifts the view. A build zoom runs as a routine whose callbacks sit
 * in members, so that a later zoom can finish the earlier one. SetCityView has to supply the view
 * and focus points before a zoom can show anything.
 */
#include "game/city/BuildScene/BuildAndShutdownCamera.h"

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/city/Shutdown/DestroyerMachine.h"
#include "game/core/Features/BoardFeatures.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {
namespace {

bool TutorialActive() {
  GameManager* hub = GameManager::instance();
  return hub && hub->tutorialManager && hub->tutorialManager->IsActive();
}

}  // namespace

void BuildAndShutdownCamera::Awake() {
  if (cameraAnimator == nullptr) {
    cameraAnimator = gameObject().AddComponent<engine::anim::Animator>();
    cameraAnimator->SetController("BuildCamera");
  }
  // The overview camera is never switched off. "Build" has the higher number, 20 against 10, and
  // takes over while active, at size 960 / 1.6 = 600.
  rig.Add("Overview", 10, {{0, 0}, kOverviewSize});
  rig.Add("Build", 20, {{0, 0}, kOverviewSize / kZoomFactor});
  rig.SetActive("Overview", true);
  rig.SetDefaultBlend({engine::BlendStyle::EaseInOut, kBlendSeconds});
}

void BuildAndShutdownCamera::SetCityView(engine::ui::RectTransform* view,
                                         std::vector<engine::Vector2> focus) {
  view_ = view;
  focus_ = std::move(focus);
  // No code here sets "Build" to -1, so the next Update applies the parameter again with the new
  // focus points, even if its value did not change.
  shownBuild_ = -1;
}

void BuildAndShutdownCamera::ApplyBuildParameter() {
  const int build = cameraAnimator ? cameraAnimator->GetInteger("Build") : 0;
  if (build == shownBuild_) return;
  shownBuild_ = build;
  // With three focus points, 1 to 3 zoom in, while 0 or 4 falls back to the overview. The check
  // also keeps the index build - 1 inside the list.
  const bool zoomed = build >= 1 && build <= int(focus_.size());
  if (zoomed) rig.Find("Build")->SetFollow(focus_[std::size_t(build - 1)]);
  rig.SetActive("Build", zoomed);
}

void BuildAndShutdownCamera::Update() {
  // The parameter is applied before the rig advances, so a change starts blending in the same
  // frame.
  ApplyBuildParameter();
  rig.Update(float(engine().clock().deltaTime()));
  engine::ui::RectTransform* view = view_.Get();
  if (view == nullptr) return;
  const engine::CameraState& shot = rig.output();
  // At size 600 the scale is 960 / 600 = 1.6, and a camera at (200, 300) moves the view to (-320,
  // -480). A size of zero gives scale 1 instead of a division by zero.
  const float scale = shot.orthographicSize > 0 ? kOverviewSize / shot.orthographicSize : 1;
  view->transform().localScale = {scale, scale, 1};
  view->anchoredPosition = {-shot.position.x * scale, -shot.position.y * scale};
}

void BuildAndShutdownCamera::buildZoomAnimation(int buildingIndex, Action afterZoomIn,
                                                Action instantUpgrade, Action setDoAfter) {
  cameraIsInZoom = true;
  if (buildZoomCoroutine.IsRunning()) {
    // The build before finishes at once: its animation starts if it had not,
    // and its instant finish runs.
    Action previousZoomIn = std::move(latestAfterZoomIn);
    // Both callbacks and the started flag are taken before Stop and before the members are
    // overwritten below. A zoom interrupted after 0.3 s runs both callbacks; one interrupted after
    // 1 s runs only the instant finish. A waiting afterUpgradeAction is left alone and runs when
    // the new zoom ends.
    Action previousInstant = std::move(latestInstantUpgrade);
    const bool started = upgradeAnimationIsCalled;
    buildZoomCoroutine.Stop();
    if (!started && previousZoomIn) previousZoomIn();
    if (previousInstant) previousInstant();
  }
  if (setDoAfter) setDoAfter();
  upgradeAnimationIsCalled = false;
  latestAfterZoomIn = std::move(afterZoomIn);
  latestInstantUpgrade = std::move(instantUpgrade);
  StartCoroutine(buildZoomCoroutine, ZoomRoutine(buildingIndex));
}

engine::Routine BuildAndShutdownCamera::ZoomRoutine(int buildingIndex) {
  if (cameraAnimator) cameraAnimator->SetInteger("Build", buildingIndex);
  co_await engine::Wait(0.5);
  if (latestAfterZoomIn) {
    Action afterZoomIn = latestAfterZoomIn;
    afterZoomIn();
  }
  upgradeAnimationIsCalled = true;
  co_await engine::Wait(2.0);
  // During a tutorial "Build" keeps its value, so the camera stays on the landmark until something
  // else sets it back.
  if (!TutorialActive() && cameraAnimator) cameraAnimator->SetInteger("Build", 0);
  // IsInZoom turns false after 2.5 s, but the routine runs to 3.5 s. A zoom started in that last
  // second still runs this one's instant finish, because the stored callbacks are cleared only
  // afterwards.
  cameraIsInZoom = false;
  co_await engine::Wait(1.0);
  latestAfterZoomIn = nullptr;
  latestInstantUpgrade = nullptr;
  if (afterUpgradeAction) {
    // The member is emptied before the call, so the action runs once and may itself store a new
    // one.
    Action action = std::move(afterUpgradeAction);
    afterUpgradeAction = nullptr;
    action();
  }
}

void BuildAndShutdownCamera::ResetCamera() {
  if (destroyerMachine) destroyerMachine->ResetAllAnimations();
  if (cameraAnimator == nullptr) return;
  cameraAnimator->SetBool("DontGoIdle", false);
  cameraAnimator->SetInteger("Build", 0);
}

void BuildAndShutdownCamera::AtackBuilding(int buildingIndex, int buildingLevel, bool hasShield,
                                           Action afterAnimation, BuildingModel* building) {
  if (cameraAnimator) {
    cameraAnimator->SetBool("DontGoIdle", true);
    // The index here counts from 0, unlike the one buildZoomAnimation takes: landmark 2 plays
    // "shutdown3" and sets "Build" to 3.
    cameraAnimator->Play("shutdown" + std::to_string(buildingIndex + 1), 0.0f);
    // The shot closes in on the landmark under attack.
    cameraAnimator->SetInteger("Build", buildingIndex + 1);
  }
  StartCoroutine(attackCor_,
                 AttackRoutine(buildingLevel, hasShield, std::move(afterAnimation), building));
}

engine::Routine BuildAndShutdownCamera::AttackRoutine(int buildingLevel, bool hasShield,
                                                      Action afterAnimation,
                                                      BuildingModel* building) {
  co_await engine::NextFrame();
  if (destroyerMachine) {
    destroyerMachine->PlayAnimationDestroyerMachine(hasShield, buildingLevel,
                                                    std::move(afterAnimation), building);
  } else if (afterAnimation) {
    // Without a machine the attack lands at once.
    afterAnimation();
  }
}

void BuildAndShutdownCamera::ActiveCamera() {
  if (destroyerMachine) destroyerMachine->ResetAllAnimations();
  // The destroyer machine's animations start over (the shutdown raid's).
  if (prefabDestroyerMachine == nullptr) return;
  for (auto* animator : prefabDestroyerMachine->GetComponents<engine::anim::Animator>())
    animator->Play("idle", 0.0f);
}

void BuildAndShutdownCamera::ShowCompleteCity() {
  if (cameraAnimator == nullptr) return;
  cameraAnimator->SetBool("DontGoIdle", true);
  cameraAnimator->Play("cityUpgraded", 0.0f);
}

}  // namespace game

/*
 * Drives a strolling figure with one coroutine at a time. Enabling the component starts the
 * routine that moveMode selects; that routine picks a target, starts the walk animation and awaits
 * MoveTo, which shifts the transform frame by frame. The routines share yaw, currentIndex and the
 * waypoint list with the public methods, so the list may change while a routine is suspended.
 */
#include "game/city/BuildScene/CharacterMovementController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/core/DerivedRandom.h"
#include "engine/core/Facing.h"

namespace game {

namespace {

float Distance(engine::Vector3 a, engine::Vector3 b) {
  return (b - a).Length();
}

// Spherical blend of two turns about the same axis: along the shorter way.
float BlendYaw(float from, float to, float t) {
  // Adding 540 before the modulo and taking 180 off after it gives the signed shorter turn: from
  // 350 to 10 gives 200 - 180 = 20, not -340.
  float delta = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
  // On a long frame speed times time can exceed 1; unclamped, the turn would overshoot its goal.
  t = std::clamp(t, 0.0f, 1.0f);
  return std::fmod(from + delta * t + 360.0f, 360.0f);
}

// The facing of a direction; the identity turn when it is too short.
float FacingOf(engine::Vector3 d) {
  return engine::FacingYaw(d).value_or(0.0f);
}

}  // namespace

void CharacterMovementController::Awake() {
  random = engine::DerivedRandom(engine().random(), gameObject().name());
  if (animator == nullptr) animator = GetComponent<engine::anim::Animator>();
  if (moveMode == MoveMode::Waypoints && waypoints && !waypoints->empty())
    transform().localPosition = (*waypoints)[0].position;
}

void CharacterMovementController::OnEnable() {
  StartMovement();
}

void CharacterMovementController::StartMovement() {
  if (!isActiveAndEnabled()) return;
  // The running routine is stopped before its handle is reused, so a repeated call does not leave
  // two of them moving the same transform.
  moveRoutine.Stop();
  StartCoroutine(moveRoutine,
                 moveMode == MoveMode::Waypoints ? WaypointRoutine() : RandomAreaRoutine());
}

void CharacterMovementController::CrossFade(const std::string& state, float seconds) {
  if (animator && !state.empty()) animator->CrossFade(state, seconds);
}

engine::Vector3 CharacterMovementController::GetRandomPointInArea() {
  const float x = random.Range(areaCenter.x - areaSize.x / 2, areaCenter.x + areaSize.x / 2);
  const float z = random.Range(areaCenter.z - areaSize.z / 2, areaCenter.z + areaSize.z / 2);
  return {x, areaCenter.y, z};
}

void CharacterMovementController::MoveToWaypointInstant(int index) {
  if (!waypoints || index < 0 || index >= int(waypoints->size())) return;
  transform().localPosition = (*waypoints)[std::size_t(index)].position;
}

void CharacterMovementController::AddWaypoint(engine::Vector3 position) {
  if (!waypoints) waypoints.emplace();
  waypoints->push_back({position, false, 0, ""});
}

engine::Routine CharacterMovementController::MoveTo(engine::Vector3 targetPos,
                                                    std::optional<float> targetYaw) {
  while (true) {
    engine::Vector3& at = transform().localPosition;
    const float left = Distance(at, targetPos);
    if (left <= kArrivalDistance) co_return;
    const float dt = float(engine().clock().deltaTime());
    const float step = moveSpeed * dt;
    // A step that would pass the target lands exactly on it. The division is sound because left is
    // above kArrivalDistance here.
    at = step >= left ? targetPos : at + (targetPos - at) * (step / left);
    const float blend = rotationSpeed * dt;
    if (targetYaw) {
      yaw = BlendYaw(yaw, *targetYaw, blend);
    } else {
      // After landing on the target the difference is zero and has no facing, so yaw keeps its
      // value.
      if (auto facing = engine::FacingYaw(targetPos - at)) yaw = BlendYaw(yaw, *facing, blend);
    }
    co_await engine::NextFrame();
  }
}

engine::Routine CharacterMovementController::RandomAreaRoutine() {
  while (true) {
    const engine::Vector3 target = GetRandomPointInArea();
    // Taken once per leg: the walk is a straight line, so the direction holds until arrival.
    const float facing = FacingOf(target - transform().localPosition);
    CrossFade(walkAnimationName, walkCrossFadeDuration);
    co_await MoveTo(target, facing);
    if (animator && !idleAnimationNames.empty())
      CrossFade(idleAnimationNames[std::size_t(random.Range(0, int(idleAnimationNames.size())))],
                defaultCrossFadeDuration);
    co_await engine::Wait(random.Range(idleTimeMin, idleTimeMax));
  }
}

engine::Routine CharacterMovementController::WaypointRoutine() {
  if (!waypoints || waypoints->size() < 2) co_return;
  currentIndex = 0;
  while (true) {
    // A path cut short while walking ends the walk where the figure is.
    if (!waypoints || waypoints->size() < 2) co_return;
    if (currentIndex >= int(waypoints->size())) currentIndex = 0;
    // A copy, because AddWaypoint may reallocate the list while this routine is suspended.
    const WaypointData wp = (*waypoints)[std::size_t(currentIndex)];
    const float facing = FacingOf(wp.position - transform().localPosition);
    CrossFade(walkAnimationName, walkCrossFadeDuration);
    co_await MoveTo(wp.position, facing);
    if (wp.hasStop) {
      CrossFade(wp.stopAnimationName, defaultCrossFadeDuration);
      if (wp.stopDuration > 0) co_await engine::Wait(wp.stopDuration);
    }
    // After the last waypoint the figure jumps to the first, so the next round's first leg ends at
    // once.
    if (++currentIndex >= int(waypoints->size())) {
      currentIndex = 0;
      MoveToWaypointInstant(0);
    }
  }
}

}  // namespace game

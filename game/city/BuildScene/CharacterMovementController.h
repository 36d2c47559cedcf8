#pragma once
// A figure that strolls about the city of the build view, in one of two
// ways: to random points of a rectangle with rests in between, or along a
// path of waypoints (with optional stops), jumping back to the first
// waypoint after the last. It restarts from the beginning each time it
// becomes active; nothing of it is saved.
//
// Its position is the transform's local position (x and z on the ground, y
// the height); `yaw` is its turn about the vertical axis in degrees (0 looks
// along +z). Turns blend towards the facing by rotationSpeed x frame time
// along the shorter way round.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine::anim {
class Animator;
}

namespace game {

struct WaypointData {
  engine::Vector3 position;
  bool hasStop = false;
  float stopDuration = 0;
  std::string stopAnimationName;
};

class CharacterMovementController : public engine::Component {
 public:
  enum class MoveMode { RandomArea = 0, Waypoints = 1 };
  static constexpr float kArrivalDistance = 0.05f;

  MoveMode moveMode = MoveMode::RandomArea;
  engine::Vector3 areaCenter{};
  engine::Vector3 areaSize{5, 0, 5};
  float idleTimeMin = 1;
  float idleTimeMax = 3;
  std::vector<std::string> idleAnimationNames;
  float moveSpeed = 0.75f;
  std::optional<std::vector<WaypointData>> waypoints;
  float rotationSpeed = 5;
  engine::anim::Animator* animator = nullptr;
  std::string walkAnimationName = "Walk";
  float walkCrossFadeDuration = 0.1f;
  float defaultCrossFadeDuration = 0.2f;
  int currentIndex = 0;
  engine::RoutineHandle moveRoutine;
  float yaw = 0;
  // Its own draws (seeded from the engine's seed and its name when it wakes).
  engine::Random random;

  void StartMovement();
  // Walks to a point, turning towards `targetYaw` or, without it, towards
  // where it walks.
  engine::Routine MoveTo(engine::Vector3 targetPos, std::optional<float> targetYaw = std::nullopt);
  engine::Vector3 GetRandomPointInArea();
  void MoveToWaypointInstant(int index);
  void AddWaypoint(engine::Vector3 position);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine RandomAreaRoutine();
  engine::Routine WaypointRoutine();
  void CrossFade(const std::string& state, float seconds);
};

}  // namespace game

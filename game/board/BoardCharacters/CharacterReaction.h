#pragma once
// One decorative figure in the middle of the board. It wanders on its own
// inside a rectangle of the board's plane, resting 1 to 7 seconds at each
// point, and claps or jumps (even odds) when the player taps it or when its
// board cheers a raid won. Only a tap sends an analytics event
// ("ClickOnBoardCaharacter"); a tap while it claps or jumps does nothing.
// The figure changes nothing of the game's state.
//
// Its position is the transform's local position: x and z lie in the
// board's plane, y is its height. `yaw` is its turn about the vertical axis
// in degrees (0 looks along +z).

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine::anim {
class Animator;
}

namespace game {

class CharacterReaction : public engine::Component {
 public:
  static constexpr const char* kTapEvent = "ClickOnBoardCaharacter";
  static constexpr float kReactionYaw = 45;
  static constexpr double kMinRest = 1;
  static constexpr double kMaxRest = 7;

  engine::Vector2 areaMin{-2, -2};
  engine::Vector2 areaMax{2, 2};
  float moveSpeed = 0.8f;
  float stoppingDistance = 0.1f;
  // States "walk", "idle", "clap", "jump"; clips "clap" and "jump".
  engine::anim::Animator* animator = nullptr;
  engine::Vector3 targetPosition;
  bool isReactioning = false;
  engine::RoutineHandle walkingRoutine;
  float yaw = 0;
  // Its own draws (seeded from the engine's seed and its name when it wakes).
  engine::Random random;

  // Claps or jumps; `tap` says the player caused it. Ignored while reacting.
  void ReAct(bool tap);
  void StartWalking();
  // x and z drawn in the rectangle, y the figure's own height.
  engine::Vector3 GetRandomPoint();
  // The length of the controller's first clip of that name; 1 without one.
  double GetAnimationLength(const std::string& clipName) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine WalkRoutine();
  engine::Routine ReactionRoutine(bool tap);
  void PlayState(const char* state);

  engine::RoutineHandle reactionRoutine_;
};

}  // namespace game

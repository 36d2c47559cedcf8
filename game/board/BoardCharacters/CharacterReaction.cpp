/*
 * Runs a figure as two routines that take turns, an endless walk and a single reaction. Enabling
 * starts the walk; ReAct stops it, raises isReactioning and starts the reaction, which lowers the
 * flag and starts the walk again.
 */
#include "game/board/BoardCharacters/CharacterReaction.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/core/DerivedRandom.h"
#include "engine/core/Facing.h"
#include "engine/scene/GameObject.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {

float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
  return std::hypot(b.x - a.x, b.z - a.z);
}

}  // namespace

void CharacterReaction::Awake() {
  // The walk that OnEnable starts draws its first point from this generator, so it is seeded here.
  random = engine::DerivedRandom(engine().random(), gameObject().name());
}

void CharacterReaction::OnEnable() {
  StartWalking();
}

void CharacterReaction::OnDisable() {
  // A stopped reaction can no longer lower the flag itself; left raised, it would make ReAct
  // ignore later calls.
  isReactioning = false;
  walkingRoutine.Stop();
  reactionRoutine_.Stop();
}

void CharacterReaction::StartWalking() {
  StartCoroutine(walkingRoutine, WalkRoutine());
}

engine::Vector3 CharacterReaction::GetRandomPoint() {
  const float x = random.Range(areaMin.x, areaMax.x);
  const float z = random.Range(areaMin.y, areaMax.y);
  return {x, transform().localPosition.y, z};
}

double CharacterReaction::GetAnimationLength(const std::string& clipName) const {
  if (animator)
    for (const engine::anim::ClipTiming& clip : animator->clips())
      if (clip.name == clipName) return clip.length;
  return 1;
}

void CharacterReaction::PlayState(const char* state) {
  if (animator) animator->Play(state, 0.0f);
}

engine::Routine CharacterReaction::WalkRoutine() {
  while (true) {
    targetPosition = GetRandomPoint();
    // With no direction to face, the last yaw stays.
    if (auto facing = engine::FacingYaw(targetPosition - transform().localPosition)) yaw = *facing;
    PlayState("walk");
    while (true) {
      engine::Vector3& at = transform().localPosition;
      const float left = FlatDistance(at, targetPosition);
      // Leaving here also keeps a distance of zero out of the divisions below.
      if (left <= stoppingDistance) {
        PlayState("idle");
        co_await engine::Wait(random.Range(float(kMinRest), float(kMaxRest)));
        break;
      }
      if (isReactioning) co_return;
      // Straight towards the target in the plane, never past it.
      const float step = std::min(left, moveSpeed * float(engine().clock().deltaTime()));
      // With 0.5 left, speed 0.3 and a 0.1 s frame, the step is 0.03; a step longer than the
      // distance left is cut to land on the target.
      at.x += (targetPosition.x - at.x) / left * step;
      at.z += (targetPosition.z - at.z) / left * step;
      co_await engine::NextFrame();
    }
  }
}

void CharacterReaction::ReAct(bool tap) {
  if (isReactioning) return;
  walkingRoutine.Stop();
  isReactioning = true;
  StartCoroutine(reactionRoutine_, ReactionRoutine(tap));
}

engine::Routine CharacterReaction::ReactionRoutine(bool tap) {
  yaw = kReactionYaw;
  const bool clap = random.Value() < 0.5f;
  if (tap)
    Vevivediv::SendGameplayEvent(
        kTapEvent, {{"Character", gameObject().name()}, {"Animation", clap ? "Clap" : "Jump"}});
  PlayState(clap ? "clap" : "jump");
  co_await engine::Wait(GetAnimationLength(clap ? "clap" : "jump"));
  // Lowered before the walk starts, since WalkRoutine ends itself when it finds the flag raised.
  isReactioning = false;
  StartWalking();
}

}  // namespace game

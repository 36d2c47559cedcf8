/*
 * Carries the pawn across the board plane frame by frame. Both kinds of hop split the way at the
 * midpoint: they glide the first half, start the fall animation there, glide the second half and
 * then set the exact end position. Glide does the work for both and differs only in the speed it
 * is given; the pawn's own z is kept throughout.
 */
#include "game/board/CharacterPawn/CharacterMove.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "game/core/Features/UiFeatures.h"

namespace game {

engine::Vector3 CharacterMove::OnPlane(engine::Vector3 target) const {
  return {target.x, target.y, Root().position().z};
}

engine::Routine CharacterMove::Glide(engine::Vector3 target, float unitsPerSecond) {
  engine::Transform& root = Root();
  while (true) {
    engine::Vector3 here = root.position();
    engine::Vector3 toTarget = target - here;
    float distance = toTarget.Length();
    // Within 0.01 units counts as arrived, which also keeps the division by distance below away
    // from zero.
    if (distance <= 0.01f) break;
    // The step is capped at the distance left, so the pawn can't overshoot. At 520 units per
    // second and a 0.02 s frame it moves 10.4 units, but with 4 units left it moves just 4.
    float step = std::min(distance, unitsPerSecond * float(engine().clock().deltaTime()));
    root.SetPosition(here + toTarget * (step / distance));
    co_await engine::NextFrame();
  }
}

engine::Routine CharacterMove::MoveCharacterIE(engine::Vector3 target) {
  co_await Glide(target, speed);
}

engine::Routine CharacterMove::MoveCharacterSpecialJumpIE(engine::Vector3 target) {
  co_await Glide(target, speedSpecialJump);
}

engine::Routine CharacterMove::MoveToPosition(engine::Vector3 target,
                                              std::function<void()> fallAnimation,
                                              std::function<void()> enterAction) {
  engine::Vector3 here = Root().position();
  engine::Vector3 end = OnPlane(target);
  midlePoint = here + (end - here) * 0.5f;
  co_await MoveCharacterIE(midlePoint);
  if (fallAnimation) fallAnimation();
  if (enterAction) enterAction();
  ISoundManager::Current().PlayAudioClip(SoundType::Board_Tiles);
  co_await MoveCharacterIE(OnPlane(target));
  // Glide may stop up to 0.01 units short; this closes the gap.
  SetCharacterPos(target);
}

engine::Routine CharacterMove::MoveToPositionSpecialJump(engine::Vector3 target,
                                                         std::function<void()> fallAnimation,
                                                         std::function<void()> enterAction,
                                                         bool islastMove) {
  engine::Vector3 here = Root().position();
  engine::Vector3 end = OnPlane(target);
  midlePoint = here + (end - here) * 0.5f;
  co_await MoveCharacterSpecialJumpIE(midlePoint);
  if (fallAnimation) fallAnimation();
  // The take-off enters its tile at half-way, like a normal hop; the landing puts the enter action
  // off until the glide has ended.
  if (!islastMove) {
    if (enterAction) enterAction();
    ISoundManager::Current().PlayAudioClip(SoundType::specialJump_StartFall);
  }
  ISoundManager::Current().PlayAudioClip(SoundType::Board_Tiles);
  co_await MoveCharacterSpecialJumpIE(OnPlane(target));
  if (islastMove && enterAction) enterAction();
  SetCharacterPos(target);
}

void CharacterMove::SetCharacterRotation(int angle) {
  facing = angle;
  // The model stands on the board plane; only its turn about the vertical
  // axis shows in a top view.
  if (CharacterModelRotate) CharacterModelRotate->localRotation = float(angle);
}

void CharacterMove::SetCharacterPos(engine::Vector3 position) {
  engine::Transform& root = Root();
  root.SetPosition({position.x, position.y, root.position().z});
}

}  // namespace game

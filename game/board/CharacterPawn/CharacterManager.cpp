/*
 * Plays a single step of the pawn's walk as a routine: it picks the jump and fall animations, the
 * sounds and the kind of glide from the number of moves left, then lets CharacterMove carry the
 * pawn to the tile. The fall animation goes along as a callback, because the mover is the one that
 * knows when half the way is done. Step needs both characterMove and characterAnimation to be set.
 */
#include "game/board/CharacterPawn/CharacterManager.h"

#include "game/board/Board/BoardManager.h"
#include "game/board/Board/BoardTile.h"
#include "game/board/CharacterPawn/CharacterAnimation.h"
#include "game/board/CharacterPawn/CharacterMove.h"
#include "game/core/Features/UiFeatures.h"

namespace game {

void CharacterManager::Awake() {
  if (!characterMove) characterMove = GetComponent<CharacterMove>();
  if (!characterAnimation) characterAnimation = GetComponent<CharacterAnimation>();
}

engine::Routine CharacterManager::Step(BoardTile* tile, std::function<void()> enterAction,
                                       int remainingMoves, bool specialJump) {
  const engine::Vector3 target = tile->GetTileCenter()->position();
  CharacterAnimation& anim = *characterAnimation;
  // A special jump takes up only the last two steps of a walk. With five moves, the steps at 5, 4
  // and 3 are normal hops, 2 is the take-off and 1 the landing.
  if (!specialJump || remainingMoves >= 3) {
    anim.PlayJump();
    co_await engine::Wait(jumpDelay);
    if (remainingMoves == 1) {
      co_await characterMove->MoveToPosition(
          target, [&anim] { anim.PlayLastFall(); }, std::move(enterAction));
    } else {
      co_await characterMove->MoveToPosition(
          target, [&anim] { anim.PlayFirstFall(); }, std::move(enterAction));
    }
    co_return;
  }
  if (remainingMoves == 2) {
    // Take-off.
    ISoundManager::Current().PlayAudioClip(SoundType::specialJump_StartJump);
    anim.PlaySpecialJumpStart();
    co_await engine::Wait(jumpDelay);
    co_await characterMove->MoveToPositionSpecialJump(
        target, [&anim] { anim.PlaySpecialFallStart(); }, std::move(enterAction), false);
    co_return;
  }
  // Landing: the tiles around the landing tile shake.
  anim.PlaySpecialJumpEnd();
  ISoundManager::Current().PlayAudioClip(SoundType::specialJump_EndJumpAndFall);
  co_await characterMove->MoveToPositionSpecialJump(
      target, [&anim] { anim.PlaySpecialFallEnd(); }, std::move(enterAction), true);
  if (board) board->ShakeTilesAround(tile->TileIndex);
  // Three waits of 0.1 s let the tiles shake for about 0.3 s before they settle, and the step ends
  // only after that.
  for (int i = 0; i < 3; ++i) co_await engine::Wait(jumpDelay);
  if (board) board->SettleTilesAround(tile->TileIndex);
}

void CharacterManager::SetCharacterPos(engine::Vector3 position) {
  characterMove->SetCharacterPos(position);
}

void CharacterManager::SetCharacterRotation(int angle) {
  characterMove->SetCharacterRotation(angle);
}

}  // namespace game

/*
 * Start draws one animator state at random and plays it; LateUpdate then ties the die's rotation
 * to that state's progress, doing nothing while playedIndex_ is still -1.
 */
#include "game/ui/Hub/DiceAnimationForCurrencyManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace game {

void DiceAnimationForCurrencyManager::Start() {
  if (diceAnimator == nullptr || animationNames.empty()) {
    engine::Log::Warning("A die without an animator or states shows no animation");
    return;
  }
  playedIndex_ = engine().random().Range(0, int(animationNames.size()));
  played_ = animationNames[std::size_t(playedIndex_)];
  diceAnimator->Play(played_, 0.0f);
}

void DiceAnimationForCurrencyManager::LateUpdate() {
  if (diceAnimator == nullptr || playedIndex_ < 0) return;
  const engine::anim::AnimatorStateInfo state = diceAnimator->GetCurrentStateInfo();
  if (!state.IsName(played_)) return;
  const float turn = float(std::clamp(state.normalizedTime, 0.0, 1.0)) * 360.0f;
  // Even places in the list turn negative, odd ones positive: at a normalizedTime of 0.25, index 0
  // gives -90 degrees and index 1 gives 90.
  transform().localRotation = playedIndex_ % 2 == 0 ? -turn : turn;
}

}  // namespace game

/*
 * Restarts the card's scale tween whenever the component is enabled, timed by the animator's clip.
 */
#include "game/ui/Panels/PanelPop.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/GameObject.h"

namespace game {

void PanelPop::OnEnable() {
  engine::Transform& card = transform();
  engine::anim::Kill(&gameObject());
  const double seconds = animator ? animator->ClipLength("open") : 0;
  // No animator and a clip without length both end here; the scale is still set, since an
  // interrupted pop could have left it below 1.
  if (seconds <= 0) {
    card.localScale = {1, 1, 1};
    return;
  }
  card.localScale = {kStartScale, kStartScale, 1};
  engine::anim::ScaleTo(&card, 1.0f, seconds)->SetEase(engine::anim::Ease::OutBack);
}

}  // namespace game

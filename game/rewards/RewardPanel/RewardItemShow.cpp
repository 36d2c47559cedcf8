/*
 * Drives the animator states and texts with which reward item views appear. Show picks between the
 * box show and the plain one, while InstantShow starts the plain one without waiting. Views, texts
 * and animators may be null, and the helpers then skip that part.
 */
#include "game/rewards/RewardPanel/RewardItemShow.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/rewards/RewardPanel/RewardItemsLayoutGroup.h"

namespace game::rewarditem {
namespace {

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

void PlayState(engine::anim::Animator* animator, const std::string& state) {
  if (animator) animator->Play(state);
}

void Replay(engine::anim::Animator* animator, const std::string& state) {
  if (animator) animator->Play(state, 0.0f);
}

double CurrentStateLength(const engine::anim::Animator* animator) {
  return animator ? animator->GetCurrentStateInfo().length : 0.0;
}

// Takes x and y from the rect with z at 0; a view without a RectTransform also gives the origin.
engine::Vector3 ViewPosition(const engine::GameObject* view) {
  const auto* rect = view ? view->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (rect == nullptr) return {};
  const engine::Vector2 at = rect->position();
  return {at.x, at.y, 0};
}

// The value is taken by copy because the routine may run on after the caller's string is gone.
engine::Routine PlainShow(engine::anim::Animator* animator, engine::ui::Text* text,
                          std::string value) {
  SetText(text, value);
  PlayState(animator, "open");
  // A state of 1 s gives a wait of 0.4 s; without an animator the wait is 0.
  co_await engine::Wait(CurrentStateLength(animator) / 2.5);
}

engine::Routine ShowInsideBox(engine::GameObject* view, engine::anim::Animator* animator,
                              engine::ui::Text* text, std::string value, RewardStyle style,
                              RewardItemsLayoutGroup* moveToBoxOf,
                              engine::ui::RectTransform* content) {
  if (view) view->SetActive(true);
  SetText(text, value);
  // The move comes before "openBox" so that the pop starts at the box spot.
  if (moveToBoxOf) moveToBoxOf->SetItemsToBoxPosition(content);
  PlayState(animator, "openBox");
  ISoundManager::Current().PlayAudioClip(style == RewardStyle::Chest
                                             ? SoundType::RewardPanel_Chest_Pop
                                             : SoundType::RewardPanel_Box_Pop);
  co_await engine::Wait(kBoxPopTime);
  // The animator is used again after the wait, so it must outlive it.
  PlayState(animator, "rescale");
}

engine::Routine Show(engine::GameObject* view, engine::anim::Animator* animator,
                     engine::ui::Text* text, std::string value, RewardStyle style) {
  if (style == RewardStyle::Box || style == RewardStyle::Chest) {
    // No row is passed, so the view stays where it is.
    co_await ShowInsideBox(view, animator, text, std::move(value), style, nullptr, nullptr);
  } else {
    co_await PlainShow(animator, text, std::move(value));
  }
}

void InstantShow(engine::anim::Animator* animator, engine::ui::Text* text,
                 const std::string& value) {
  SetText(text, value);
  PlayState(animator, "open");
}

}  // namespace game::rewarditem

#pragma once
// What the plain item views share: the plain show (styles None, Album and
// Pawn), the show out of the gift box or chest (Box and Chest), the instant
// show of a skip, and the collect's opening state.

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
class Animator;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

// The panel's styles (game/core/Features/Reward/RewardStyle.h).
enum class RewardStyle : int32_t;

class RewardItemsLayoutGroup;

namespace rewarditem {

// Seconds between "openBox" and "rescale" in the box show.
inline constexpr double kBoxPopTime = 0.65;

// Sets the text, plays "open" and waits the state's length divided by 2.5.
engine::Routine PlainShow(engine::anim::Animator* animator, engine::ui::Text* text,
                          std::string value);
// Shows the view, sets the text, plays "openBox" with the box's or chest's
// pop sound, waits 0.65 s and plays "rescale". With `moveToBoxOf` the view's
// content first moves to that row's box spot.
engine::Routine ShowInsideBox(engine::GameObject* view, engine::anim::Animator* animator,
                              engine::ui::Text* text, std::string value, RewardStyle style,
                              RewardItemsLayoutGroup* moveToBoxOf,
                              engine::ui::RectTransform* content);
// The box show in Box and Chest, else the plain show.
engine::Routine Show(engine::GameObject* view, engine::anim::Animator* animator,
                     engine::ui::Text* text, std::string value, RewardStyle style);
// Sets the text and plays "open".
void InstantShow(engine::anim::Animator* animator, engine::ui::Text* text,
                 const std::string& value);
void PlayState(engine::anim::Animator* animator, const std::string& state);
// Plays `state` from its start even when it is already playing.
void Replay(engine::anim::Animator* animator, const std::string& state);
// The length of the state now playing (0 without an animator).
double CurrentStateLength(const engine::anim::Animator* animator);
// Where a view is on the canvas, where its flights start (the origin without one).
engine::Vector3 ViewPosition(const engine::GameObject* view);

}  // namespace rewarditem
}  // namespace game

#pragma once
// What the offers with a board icon and a countdown share: the icon's round
// button with its caption and countdown pill, built in a slot that stays
// active (the side menu's reveal records only the slot, so the icon shows
// and hides inside it), and the countdown itself.

#include <functional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/render/Types.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

struct OfferBoardIconParts {
  engine::GameObject* slot = nullptr;
  engine::ui::Button* button = nullptr;  // the icon's root, hidden at first
  engine::ui::Text* timerText = nullptr;
};

// The icon `buttonName` with `caption` at `at` on the reference canvas.
OfferBoardIconParts BuildOfferBoardIcon(engine::GameObject* parent, const std::string& buttonName,
                                        const std::string& caption, engine::Color color,
                                        engine::Vector2 at);

// Starts the countdown `key` of the gameplay scene, showing each tick's text
// with `show`; false (logged) when the scene has no countdowns.
bool StartOfferCountdown(const std::string& key, engine::TimeSpan remainTime,
                         std::function<void(const std::string&)> show,
                         std::function<void()> doAfter);
void StopOfferCountdown(const std::string& key);

}  // namespace game

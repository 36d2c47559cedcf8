#pragma once
// Builds the next-heist panel and dresses the board's next-heist icon (the
// right menu's `nextHeistBtn`) with the rival, the reward and the multiplier
// badge; the mega icon (`megaHeistBtn`, with its countdown) stands in the
// same place and shows instead while the mega heist runs.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace engine::ui {
class Button;
}

namespace game {

class NextHeistView;

NextHeistView* BuildNextHeistView(engine::Scene& scene, engine::GameObject* panels,
                                  engine::ui::Button* nextHeistIcon);

}  // namespace game

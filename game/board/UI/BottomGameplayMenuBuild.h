#pragma once
// Builds the bottom bar of the gameplay scene: its object (the board's bottom
// panel, which the UI hub shows and hides) with the bar's canvas, widgets and
// the multiplier box, its buttons bound to their handlers and the tester
// buttons' templates. The roll button is the board view's and is set later.

namespace engine {
class Scene;
}

namespace game {

class BottomGameplayMenu;

BottomGameplayMenu* BuildBottomGameplayMenu(engine::Scene& scene);

}  // namespace game

#pragma once
// The tutorial's layer over every screen: the dimmed cover with its hole,
// the dialogue box, the pointing hand and the continue button
// ("TutorialSkipBtn"), all hidden until a step shows them.

namespace engine {
class Engine;
}

namespace game {

class TutorialManager;

void BuildTutorialView(engine::Engine& engine, TutorialManager& manager);

}  // namespace game

#pragma once
// The reward panel as the scene has it, built in code: the dimmed background
// that collects (bgCollectBtn), the headers, the two rows with their item
// templates, the gift box, the treasure chest and the album pack, the big
// card, the card chest, the pawn reveal, the bottom panels with collectBtn,
// equipPawnButton and skipPawnButton, the auto-collect fill and the
// particles. Hidden until the panel opens; Persian throughout.
//
//   RewardManager* panel = BuildRewardPanel(scene, panelsParent);

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class RewardManager;

// The panel on a new object "RewardManager" under `parent` (top level when none).
RewardManager* BuildRewardPanel(engine::Scene& scene, engine::GameObject* parent);

}  // namespace game

#pragma once
// The daily reward panel's look, built in code.

namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace game {

class DailyRewardScript;

// The panel under `panels` (the UI shell's panel parent, or the scene's root):
// seven day slots ("DailyRewardDay0".."6"), the monthly milestones
// ("DailyRewardGift0".."), the bar, "DailyRewardClaimBtn" and "DailyRewardCloseBtn".
DailyRewardScript* BuildDailyRewardPanel(engine::Scene& scene, engine::GameObject* panels);

}  // namespace game

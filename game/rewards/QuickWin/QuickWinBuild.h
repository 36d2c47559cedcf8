#pragma once
// The quick-win panel's and icon's look, built in code.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class QuickWinViewIcon;
class QuickWinViewPanel;

// The panel under `panels`: task rows "QuickWinTask0".."2" (each with its
// claim button "QuickWinTaskClaim0".."2"), milestone rows "QuickWinMilestone0"..
// "5", the bar, the day text, the countdown and "QuickWinCloseBtn".
QuickWinViewPanel* BuildQuickWinViewPanel(engine::Scene& scene, engine::GameObject* panels);

// The icon on the bottom bar's quick-win button.
QuickWinViewIcon* BuildQuickWinViewIcon(engine::GameObject* button);

}  // namespace game

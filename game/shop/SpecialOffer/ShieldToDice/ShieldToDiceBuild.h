#pragma once
// The shield-to-dice event's panel, information panel and board icon, built
// in code and bound to its controller.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class ShieldToDiceController;

// The panel ("ShieldToDiceBuyBtn", "ShieldToDiceClaimBtn", "ShieldToDiceInfoBtn",
// "ShieldToDiceCloseBtn", the cards "ShieldToDiceCard0" onward and
// "ShieldToDiceBigCard"), the information panel ("ShieldToDiceInfoCloseBtn")
// and the icon ("ShieldToDiceIcon") under `iconParent`, the board's left menu.
void BuildShieldToDice(engine::Scene& scene, engine::GameObject* iconParent,
                       ShieldToDiceController& controller);

}  // namespace game

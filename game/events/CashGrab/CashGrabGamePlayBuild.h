#pragma once
// Builds the cash-grab mini-game's panel.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class CashGrabGamePlay;

CashGrabGamePlay* BuildCashGrabGamePlay(engine::Scene& scene, engine::GameObject* panels);

}  // namespace game

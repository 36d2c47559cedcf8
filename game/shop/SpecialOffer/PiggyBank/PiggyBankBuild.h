#pragma once
// The piggy bank's panel, information panel and board icon, built in code
// and bound to its controller.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class PiggyBankController;

// The panel ("PiggyBankBuyBtn", "PiggyBankBuyDisabledBtn", "PiggyBankInfoBtn",
// "PiggyBankCloseBtn"), the information panel ("PiggyBankInfoCloseBtn") and
// the icon ("PiggyBankIcon") under `iconParent`, the board's left menu.
void BuildPiggyBank(engine::Scene& scene, engine::GameObject* iconParent,
                    PiggyBankController& controller);

}  // namespace game

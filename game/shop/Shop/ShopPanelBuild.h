#pragma once
// The shop's panel and the desktop's purchase dialog, built in code.

namespace engine {
class Scene;
}

namespace game {

class PurchaseConfirmPanel;
class ShopManager;

// The shop panel: a title, six dice packs and six cash packs (each a button
// "ShopDice0".."ShopDice5" / "ShopCash0".."ShopCash5" with its amount, its
// price in toman, its crown badge and, for dice, the extra-dice badge), and
// the close button "ButtonClose", under the room of the special-pack slider.
ShopManager* BuildShopPanel(engine::Scene& scene);

// The purchase dialog: the pack and its price, "ButtonPurchaseConfirm" and
// "ButtonPurchaseCancel".
PurchaseConfirmPanel* BuildPurchaseConfirmPanel(engine::Scene& scene);

}  // namespace game

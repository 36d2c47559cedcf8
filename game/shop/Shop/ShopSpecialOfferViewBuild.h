#pragma once
// The shop's slider of special packs and the free reward page, built in code
// inside the shop's card.

namespace engine {
class GameObject;
}

namespace game {

class ShopSpecialOfferView;

// The slider ("ShopSpecialSlider": pages "ShopSpecialPage0".. with their buy
// buttons "ShopSpecialPack0".., then the free reward page
// "ShopFreeRewardPage" with its claim "ShopFreeRewardClaim"), its dots, and
// the free reward's badge on `badgeHost` (the top bar's shop button) when
// given. `packArea` is the shop's pack area, whose height follows the page.
ShopSpecialOfferView* BuildShopSpecialOfferView(engine::GameObject* card,
                                                engine::GameObject* packArea,
                                                engine::GameObject* badgeHost);

}  // namespace game

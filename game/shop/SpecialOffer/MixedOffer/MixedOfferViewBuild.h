#pragma once
// The timed-pack panel and the container of its board icons, built in code.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class MixedOfferView;
class OfferBtnIcon;

// The panel (its two reward rows, price button "MixedOfferBuyBtn", crown
// badge, purchases left, countdown, "ButtonClose") and the icons' container
// under `iconParent` (the board's left menu); icons are "OfferBtnIcon" with
// the button "OfferIconBtn".
MixedOfferView* BuildMixedOfferView(engine::Scene& scene, engine::GameObject* iconParent);

// One board icon of an offer under `parent` ("OfferBtnIcon", its button
// "OfferIconBtn"), hidden dot, empty countdown.
OfferBtnIcon* BuildOfferBtnIcon(engine::GameObject* parent);

}  // namespace game

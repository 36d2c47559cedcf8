/*
 * Lays out the timed-pack panel in code and gives the view the parts and factories it works with.
 * The view keeps Item and BuildOfferBtnIcon as its templates and calls them later, whenever a pack
 * needs a reward widget or a board icon. Artwork, texts and the icon's tap action stay empty here
 * and are filled by SetPanel and CreateIcon, while the buy button is left to the owning offer.
 */
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferViewBuild.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferItems.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferView.h"
#include "game/shop/SpecialOffer/MixedOffer/OfferBtnIcon.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

namespace {

// The layout group centres whatever the row holds. Reward widgets are 190 wide, so four with three
// gaps of 24 take 832 of the 860, and a fifth would not fit.
engine::GameObject* Row(engine::GameObject* card, const char* name, float y) {
  engine::GameObject* row = ui::CreateUiObject(card, name, {860, 220});
  ui::OffsetFromParent(row, {0, y});
  auto* layout = row->AddComponent<ui::HorizontalLayoutGroup>();
  layout->spacing = 24;
  layout->childAlignment = ui::TextAnchor::MiddleCenter;
  return row;
}

// A kind other than dice, money or power-up is named "AlbumItem", but the stars, particles and
// info button come only with the Album kind itself.
MixedOfferItems* Item(engine::GameObject* row, config::RewardItems kind) {
  const char* name = kind == config::RewardItems::Dice      ? "DiceItem"
                     : kind == config::RewardItems::Money   ? "CashItem"
                     : kind == config::RewardItems::PowerUp ? "PowerUpItem"
                                                            : "AlbumItem";
  return BuildMixedOfferItem(row, name, kind == config::RewardItems::Album);
}

}  // namespace

OfferBtnIcon* BuildOfferBtnIcon(engine::GameObject* parent) {
  engine::GameObject* root = ui::CreateUiObject(parent, "OfferBtnIcon", {110, 150});
  auto* icon = root->AddComponent<OfferBtnIcon>();
  icon->BtnOpenPanel =
      ui::CreateButton(root, "OfferIconBtn", "", {110, 110}, Color{255, 143, 0, 255});
  ui::OffsetFromParent(icon->BtnOpenPanel, {0, -20});
  // The picture is a child of the button and moves with it, so it needs no offset of its own.
  icon->iconImage = ui::CreateImage(&icon->BtnOpenPanel->gameObject(), "iconImage",
                                    Color{255, 255, 255, 255}, {80, 80});
  // The pictures ignore raycasts so that they don't take taps meant for the button.
  icon->iconImage->raycastTarget = false;
  icon->iconNameImage =
      ui::CreateImage(root, "iconNameImage", Color{255, 255, 255, 255}, {110, 24});
  icon->iconNameImage->raycastTarget = false;
  ui::OffsetFromParent(icon->iconNameImage, {0, 28});
  icon->iconTimerBg = ui::CreateImage(root, "iconTimerBg", Color{0, 0, 0, 160}, {130, 36});
  icon->iconTimerBg->raycastTarget = false;
  ui::OffsetFromParent(icon->iconTimerBg, {0, 58});
  icon->TextTimer = CenteredLabel(root, "TextTimer", "", 24, {130, 34});
  // The same offset as iconTimerBg keeps the countdown on its dark backing.
  ui::OffsetFromParent(icon->TextTimer, {0, 58});
  icon->notificationIcon = ui::CreateUiObject(root, "notificationIcon", {30, 30});
  icon->notificationIcon->SetActive(false);
  return icon;
}

MixedOfferView* BuildMixedOfferView(engine::Scene& scene, engine::GameObject* iconParent) {
  auto* view = scene.CreateGameObject("MixedOfferView")->AddComponent<MixedOfferView>();
  view->PanelId = "MixedOffer";
  PanelFrame frame = BuildPanelFrame(*view, {980, 1300});
  // The background is 40 smaller than the card each way, which leaves a border of 20 on every
  // side. It is created before the other parts of the card so that they lie over it.
  view->mixedOfferBg =
      ui::CreatePanel(frame.card, "mixedOfferBg", {940, 1260}, Color{69, 39, 160, 255}, 32);
  view->mixedOfferBg->raycastTarget = false;
  view->mixedOfferTitle =
      ui::CreateImage(frame.card, "mixedOfferTitle", Color{255, 255, 255, 255}, {600, 140});
  view->mixedOfferTitle->raycastTarget = false;
  ui::OffsetFromParent(view->mixedOfferTitle, {0, -520});
  view->panelTimeText = CenteredLabel(frame.card, "panelTimeText", "", 40, {600, 60});
  ui::OffsetFromParent(view->panelTimeText, {0, -410});
  // Rows are 220 high, so with centres at -220 and 40 the first ends at -110 and the second begins
  // at -70, a gap of 40. Moving one or making it taller has to respect that.
  view->parent1Offers = Row(frame.card, "parent1Offers", -220);
  view->parent2Offers = Row(frame.card, "parent2Offers", 40);
  view->limitPurchaseText = CenteredLabel(frame.card, "limitPurchaseText", "", 34, {600, 50});
  ui::OffsetFromParent(view->limitPurchaseText, {0, 250});
  // The button has no caption of its own; priceText below is its child and shows the price that
  // SetPanel writes.
  view->buyButton =
      ui::CreateButton(frame.card, "MixedOfferBuyBtn", "", {420, 130}, Color{46, 125, 50, 255});
  ui::OffsetFromParent(view->buyButton, {0, 380});
  view->priceText = CenteredLabel(&view->buyButton->gameObject(), "priceText", "", 48, {380, 110});
  view->tournamentPremiumReward = BuildTournamentPremiumCrownReward(frame.card, {270, 330});
  view->closeButton =
      ui::CreateButton(frame.card, "ButtonClose", "×", {110, 110}, Color{198, 40, 40, 255});
  // Half the card is 490 by 650. With its own half size of 55 the button reaches 475 and 645, so
  // it just stays inside the corner.
  ui::OffsetFromParent(view->closeButton, {-420, -590});
  view->itemTemplate = Item;

  // Without an iconParent the container is not made and parentIconOffer stays null, while the
  // panel is still built in full.
  if (iconParent != nullptr) {
    engine::GameObject* icons = ui::CreateUiObject(iconParent, "OfferIcons", {400, 160});
    ui::PlaceOnCanvas(icons, {250, 440});
    auto* layout = icons->AddComponent<ui::HorizontalLayoutGroup>();
    layout->spacing = 12;
    layout->childAlignment = ui::TextAnchor::MiddleLeft;
    view->parentIconOffer = icons;
  }
  view->iconTemplate = BuildOfferBtnIcon;
  return view;
}

}  // namespace game

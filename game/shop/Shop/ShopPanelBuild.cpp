/*
 * Builds the widget trees of the shop panel and the purchase dialog in code and hands the pieces
 * to the components that drive them. Both builders create a game object with its component, ask
 * BuildPanelFrame for a card and hang labels and buttons on it. One routine builds the dice packs
 * and the cash packs, appending each pack's widgets to parallel vectors in ShopManager, so a slot
 * number means the same pack in the vectors and in the click handlers. Amounts, prices and the
 * dialog's description start empty.
 */
#include "game/shop/Shop/ShopPanelBuild.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/shop/Shop/PurchaseConfirmPanel.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/ui/Panels/PanelLook.h"
#include "game/ui/Pictures/SpriteKey.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

namespace {

constexpr Color kDicePack{21, 101, 192, 255};
constexpr Color kCashPack{46, 125, 50, 255};
constexpr Color kExtraBadge{229, 57, 53, 255};
constexpr Color kConfirm{46, 125, 50, 255};
constexpr Color kCancel{198, 40, 40, 255};
// Tied to the steps in Pack: columns 310 apart and rows 250 apart leave a gap of 20 both ways
// around a 290 by 230 button.
constexpr Vector2 kPackSize{290, 230};

ui::Text* Label(engine::GameObject* parent, const char* name, const std::string& value, int size,
                Vector2 box) {
  ui::Text* text = ui::CreateText(parent, name, value, size, ui::WidgetColors::kText, box);
  text->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  text->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  // The requested size is the ceiling: a longer text shrinks to fit the box, down to kMinTextSize.
  text->style.edit().bestFit = true;
  text->style.edit().minSize = kMinTextSize;
  text->style.edit().maxSize = size;
  // Kept out of hit testing, so a label lying over a button does not take the tap.
  text->raycastTarget = false;
  return text;
}

// A badge in the pack's corner with one line of text.
engine::GameObject* Badge(engine::GameObject* pack, const char* name, Color color, Vector2 at,
                          ui::Text** text) {
  ui::Image* badge = ui::CreatePanel(pack, name, {130, 60}, color, 24);
  badge->raycastTarget = false;
  ui::OffsetFromParent(badge, at);
  *text = Label(&badge->gameObject(), "Text", "", 30, {120, 52});
  return &badge->gameObject();
}

// Pack i of a kind: a button with the amount, the price and the badges.
ui::Button* Pack(engine::GameObject* section, const std::string& name, int i, Color color) {
  ui::Button* pack = ui::CreateButton(section, name + std::to_string(i), "", kPackSize, color);
  // Columns 0, 1 and 2 land at x 310, 0 and -310. Pack 4, for example, is column 1 of the second
  // row, at {0, 120}.
  const float x = (1 - static_cast<float>(i % 3)) * 310.0f;  // right to left
  const float y = (i < 3 ? -130.0f : 120.0f);
  ui::OffsetFromParent(pack, {x, y});
  return pack;
}

void BuildPacks(ShopManager& shop, engine::GameObject* area, bool dice) {
  // Each section is 520 tall, so with centres at -300 and 320 there is a gap of 100 between them.
  // A title, 60 tall at -290, lies just outside its section's edge at -260, so the cash title
  // fills part of that gap.
  engine::GameObject* section =
      ui::CreateUiObject(area, dice ? "DicePacks" : "CashPacks", {960, 520});
  ui::OffsetFromParent(section, {0, dice ? -300.0f : 320.0f});
  ui::OffsetFromParent(Label(section, "Title", dice ? "تاس" : "پول", 44, {400, 60}), {0, -290});
  // Pack places slots in three columns and two rows; a slot 6 would land exactly on slot 3, so a
  // larger kPackSlots needs a new layout.
  for (int i = 0; i < ShopManager::kPackSlots; ++i) {
    ui::Button* pack =
        Pack(section, dice ? "ShopDice" : "ShopCash", i, dice ? kDicePack : kCashPack);
    engine::GameObject* node = &pack->gameObject();
    // The pack's picture at the right, where the line starts, then its amount.
    ui::Image* picture = ui::CreateImage(node, "PackPicture", Color::White(), {76, 76});
    picture->raycastTarget = false;
    SetSpriteKey(picture, dice ? "hud/dice" : "hud/bag");
    ui::OffsetFromParent(picture, {92, -28});
    ui::Text* amount = Label(node, "Amount", "", 52, {190, 80});
    ui::OffsetFromParent(amount, {-34, -30});
    ui::Text* price = Label(node, "Price", "", 30, {260, 50});
    ui::OffsetFromParent(price, {0, 55});
    ui::Text* unit = Label(node, "Unit", "تومان", 24, {260, 36});
    ui::OffsetFromParent(unit, {0, 92});
    TournamentPremiumCrownReward* crown = BuildTournamentPremiumCrownReward(node, {-80, -90});
    if (dice) {
      ui::Text* extra = nullptr;
      engine::GameObject* badge = Badge(node, "ExtraDice", kExtraBadge, {80, -90}, &extra);
      auto* shine = badge->AddComponent<engine::anim::Animator>();
      shine->SetController("ShopDiceBadge");
      // Appended in loop order, so entry i belongs to pack i. Building twice for one ShopManager
      // would append a second set and leave the first entries pointing at the older widgets.
      shop.diceRewardTexts.push_back(amount);
      shop.diceCostTexts.push_back(price);
      shop.diceExtraRewardTexts.push_back(extra);
      shop.diceExtraRewardGOs.push_back(badge);
      shop.DiceFirstPurchaseAnimators.push_back(shine);
      shop.diceTournamentPremiumToken.push_back(crown);
      shop.dicePackObjects.push_back(node);
      // The slot is captured by value because the loop variable is gone by the time of a tap; the
      // shop is captured by reference and must outlive its buttons.
      pack->onClick.AddListener([&shop, i] { shop.ClickOnDice(i); });
    } else {
      shop.moneyRewardTexts.push_back(amount);
      shop.moneyCostTexts.push_back(price);
      shop.moneyTournamentPremiumToken.push_back(crown);
      shop.moneyPackObjects.push_back(node);
      pack->onClick.AddListener([&shop, i] { shop.ClickOnMoney(i); });
    }
  }
}

}  // namespace

ShopManager* BuildShopPanel(engine::Scene& scene) {
  auto* shop = scene.CreateGameObject("ShopManager")->AddComponent<ShopManager>();
  shop->PanelId = "Shop";
  PanelFrame frame = BuildPanelFrame(*shop, {1020, 1880});
  ui::OffsetFromParent(Label(frame.card, "Title", "فروشگاه", 60, {600, 90}), {0, -870});
  shop->closeButton = ui::CreateButton(frame.card, "ButtonClose", "بستن", {220, 90}, kCancel);
  ui::OffsetFromParent(shop->closeButton, {-370, -870});
  // The packs below the special-pack slider.
  engine::GameObject* packArea = ui::CreateUiObject(frame.card, "PackArea", {960, 1370});
  // The area is 1370 tall and centred 220 off the card's middle, so it spans -465 to 905. The
  // title ends at -825, which leaves 360 for the slider between them.
  ui::OffsetFromParent(packArea, {0, 220});
  BuildPacks(*shop, packArea, /*dice=*/true);
  BuildPacks(*shop, packArea, /*dice=*/false);
  shop->packArea = packArea;
  shop->card = frame.card;
  return shop;
}

PurchaseConfirmPanel* BuildPurchaseConfirmPanel(engine::Scene& scene) {
  auto* dialog =
      scene.CreateGameObject("PurchaseConfirmPanel")->AddComponent<PurchaseConfirmPanel>();
  dialog->PanelId = "PurchaseConfirm";
  // Over the shop, without closing it or holding the popup queue.
  dialog->ExcludeFromPanelManagerActiveList = true;
  PanelFrame frame = BuildPanelFrame(*dialog, {860, 520});
  dialog->description = Label(frame.card, "Description", "", 44, {760, 220});
  ui::OffsetFromParent(dialog->description, {0, -90});
  dialog->confirmButton =
      ui::CreateButton(frame.card, "ButtonPurchaseConfirm", "خرید", {320, 120}, kConfirm);
  // Two buttons 320 wide, centred at 190 and -190, leave 60 between them; a wider button needs
  // larger offsets.
  ui::OffsetFromParent(dialog->confirmButton, {190, 140});
  dialog->cancelButton =
      ui::CreateButton(frame.card, "ButtonPurchaseCancel", "انصراف", {320, 120}, kCancel);
  ui::OffsetFromParent(dialog->cancelButton, {-190, 140});
  return dialog;
}

}  // namespace game

/*
 * Assembles the shop slider's widget tree in code and hands the view pointers to its parts. The
 * slider, the free reward page, the dot row and the optional badge are made once, right away. Pack
 * pages, reward widgets and dots are not made here: the view receives three factories for them and
 * calls these when it knows what the shop sells. Text and price labels start blank, and parts that
 * depend on state start hidden, so the view has to fill and show them.
 */
#include "game/shop/Shop/ShopSpecialOfferViewBuild.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/shop/Shop/ShopSpecialOfferView.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferItems.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

namespace {

// Shared by the pages and the slider's window. With a spacing of 0 each page fills the window
// exactly, which PagePosition relies on: 3 pages make 2700 of content with 1800 to scroll, so page
// 1 sits at 900 / 1800 = 0.5 = 1 / (3 - 1). Changing one width alone would make snaps stop between
// pages.
constexpr Vector2 kPageSize{900, 340};
constexpr Color kPage{94, 53, 177, 255};
constexpr Color kFreePage{0, 137, 123, 255};
constexpr Color kBuy{46, 125, 50, 255};
constexpr Color kBadge{229, 57, 53, 255};

engine::GameObject* Page(engine::GameObject* parent, const std::string& name, Color color,
                         ui::Image** background) {
  ui::Image* bg = ui::CreatePanel(parent, name, kPageSize, color, 28);
  // Keeps the background from taking pointer hits, as it covers the whole page.
  bg->raycastTarget = false;
  if (background != nullptr) *background = bg;
  return &bg->gameObject();
}

// A row of reward widgets, centred at the page's top.
engine::GameObject* RewardRow(engine::GameObject* page) {
  engine::GameObject* row = ui::CreateUiObject(page, "Rewards", {860, 200});
  // Offsets run from the centre with y growing downwards: -70 minus half of 200 is -170, the top
  // edge of a 340 high page.
  ui::OffsetFromParent(row, {0, -70});
  auto* layout = row->AddComponent<ui::HorizontalLayoutGroup>();
  layout->spacing = 20;
  layout->childAlignment = ui::TextAnchor::MiddleCenter;
  return row;
}

ShopSpecialOfferPanelItem BuildPage(engine::GameObject* parent, int index) {
  ShopSpecialOfferPanelItem page;
  const std::string i = std::to_string(index);
  page.root = Page(parent, "ShopSpecialPage" + i, kPage, &page.background);
  page.rewardParent = RewardRow(page.root);
  page.purchaseButton = ui::CreateButton(page.root, "ShopSpecialPack" + i, "", {360, 100}, kBuy);
  ui::OffsetFromParent(page.purchaseButton, {0, 120});
  // The price hangs under the button, so hiding the button hides the amount and its unit too.
  page.price = ui::CreateUiObject(&page.purchaseButton->gameObject(), "Price", {340, 90});
  page.priceText = CenteredLabel(page.price, "PriceText", "", 40, {220, 80});
  ui::OffsetFromParent(page.priceText, {40, 0});
  ui::OffsetFromParent(CenteredLabel(page.price, "Unit", "تومان", 28, {110, 60}), {-110, 0});
  page.timerRoot = ui::CreateUiObject(page.root, "Timer", {420, 70});
  ui::OffsetFromParent(page.timerRoot, {0, 60});
  page.timerText = CenteredLabel(page.timerRoot, "TimerText", "", 34, {420, 64});
  // The timer spans y 25 to 95 and the button 70 to 170, so they would overlap if both were shown.
  page.timerRoot->SetActive(false);
  page.remainingPurchaseText = CenteredLabel(page.root, "Remaining", "", 28, {300, 44});
  ui::OffsetFromParent(page.remainingPurchaseText, {-290, 140});
  page.tournamentPremiumReward = BuildTournamentPremiumCrownReward(page.root, {360, -135});
  return page;
}

MixedOfferItems* BuildItem(engine::GameObject* parent, config::RewardItems kind) {
  const char* name = kind == config::RewardItems::Dice    ? "DiceItem"
                     : kind == config::RewardItems::Money ? "CashItem"
                                                          : "AlbumItem";
  // The name falls back to "AlbumItem" for kinds other than dice and money, but the flag is set
  // for Album alone.
  MixedOfferItems* item = BuildMixedOfferItem(parent, name, kind == config::RewardItems::Album);
  const char* sprite = kind == config::RewardItems::Dice    ? "shop/item_dice"
                       : kind == config::RewardItems::Money ? "shop/item_cash"
                                                            : "";
  // Sets just the icon; the amount's text is left for the caller to fill.
  if (*sprite != 0) item->SetAmount("", sprite);
  return item;
}

}  // namespace

// `packArea` and `badgeHost` may be null, `card` is needed. The claim button gets no listener
// here; the caller adds it.
ShopSpecialOfferView* BuildShopSpecialOfferView(engine::GameObject* card,
                                                engine::GameObject* packArea,
                                                engine::GameObject* badgeHost) {
  engine::GameObject* root = ui::CreateUiObject(card, "ShopSpecialOffer", {900, 440});
  ui::OffsetFromParent(root, {0, -600});
  auto* view = root->AddComponent<ShopSpecialOfferView>();
  view->sliderRoot = root;

  ui::ScrollRect* slider = ui::CreateScrollView(root, "ShopSpecialSlider", kPageSize,
                                                /*vertical=*/false, /*spacing=*/0);
  ui::OffsetFromParent(slider, {0, -20});
  slider->inertia = true;
  view->scrollRect = slider;
  view->panelsParent = &slider->content->gameObject();
  // Sits on the ScrollRect's own object, so it reports this slider's swipes.
  view->dragEndNotifier = slider->gameObject().AddComponent<ScrollDragEndNotifier>();
  // Plain functions that capture nothing, so the view can call them long after this build has
  // returned.
  view->pageTemplate = BuildPage;
  view->itemTemplate = BuildItem;

  // The free reward page, always the last.
  engine::GameObject* free =
      Page(view->panelsParent, "ShopFreeRewardPage", kFreePage, &view->freeRewardBgImage);
  // Built while the strip is still empty. Pack pages join the same parent later and must be
  // ordered before it, since FreePageCurrent takes index pageCount - 1 as this page.
  view->freeRewardPanelGO = free;
  ui::OffsetFromParent(CenteredLabel(free, "Title", "جایزه رایگان", 48, {600, 70}), {0, -130});
  ui::Image* light = ui::CreateImage(free, "LightBG", Color{255, 241, 118, 90}, {860, 340});
  // The glow covers almost the whole page and must not catch presses.
  light->raycastTarget = false;
  view->freeOfferLightBG = &light->gameObject();
  engine::GameObject* particle = ui::CreateUiObject(free, "Particle", {860, 340});
  view->freeOfferParticle = particle;
  view->freeOfferAnimator = free->AddComponent<engine::anim::Animator>();
  view->freeOfferAnimator->SetController("ShopFreeRewardGlow");
  view->freeRewardTimeGO = ui::CreateUiObject(free, "FreeRewardTime", {600, 90});
  ui::OffsetFromParent(view->freeRewardTimeGO, {0, 40});
  view->freeTimeRemainingText =
      CenteredLabel(view->freeRewardTimeGO, "FreeTimeText", "", 48, {600, 80});
  view->freeRewardButtonGO =
      ui::CreateButton(free, "ShopFreeRewardClaim", "دریافت", {360, 110}, kBuy);
  ui::OffsetFromParent(view->freeRewardButtonGO, {0, 110});
  // Countdown and claim button share the space between y 55 and 85, so the page starts with the
  // countdown alone.
  view->freeRewardButtonGO->gameObject().SetActive(false);

  // The page dots under the slider.
  view->dotsContainer = ui::CreateUiObject(root, "ShopSliderDots", {600, 40});
  // The slider's lower edge is at -20 + 170 = 150 and the dots begin at 175 - 20 = 155, just below
  // it.
  ui::OffsetFromParent(view->dotsContainer, {0, 175});
  auto* dotsRow = view->dotsContainer->AddComponent<ui::HorizontalLayoutGroup>();
  dotsRow->spacing = 18;
  dotsRow->childAlignment = ui::TextAnchor::MiddleCenter;
  view->dotTemplate = [](engine::GameObject* parent, int index) {
    ui::Image* dot =
        ui::CreateImage(parent, "Dot" + std::to_string(index), Color{255, 255, 255, 255}, {26, 26});
    dot->sprite = ui::CircleSprite(32);
    dot->raycastTarget = false;
    return dot;
  };

  if (packArea != nullptr) view->shopPanelRT = packArea->GetComponent<ui::RectTransform>();
  if (badgeHost != nullptr) {
    ui::Image* badge = ui::CreateImage(badgeHost, "ShopFreeRewardBadge", kBadge, {34, 34});
    badge->sprite = ui::CircleSprite(40);
    badge->raycastTarget = false;
    ui::OffsetFromParent(badge, {40, -40});
    view->freeRewardNotifIconGO = &badge->gameObject();
    badge->gameObject().SetActive(false);
  }
  // The view sits on this same object, so hiding the slider deactivates the view as well.
  root->SetActive(false);
  return view;
}

}  // namespace game

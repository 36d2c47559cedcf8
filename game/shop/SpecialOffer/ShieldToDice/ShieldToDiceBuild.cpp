/*
 * Builds the widgets of the shield-to-dice offer in code: the panel, the makers of its step cards
 * and rewards, and the icon with its badge. BuildShieldToDice hands the texts, BuildView and the
 * badge step to the shared BuildMultiplierOffer. BuildView makes no step cards itself; it stores
 * Card and Item as functions in the view, which calls them when SetPanel first receives rows.
 * Texts that depend on data start empty and are set later by the view and the cards.
 */
#include "game/shop/SpecialOffer/ShieldToDice/ShieldToDiceBuild.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferItems.h"
#include "game/shop/SpecialOffer/MultiplierOfferBuild.h"
#include "game/shop/SpecialOffer/ShieldToDice/SheildToDIceRewardCard.h"
#include "game/shop/SpecialOffer/ShieldToDice/SheildToDiceView.h"
#include "game/shop/SpecialOffer/ShieldToDice/ShieldToDiceController.h"
#include "game/shop/SpecialOffer/ShieldToDice/ShieldToDiceIcon.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;

namespace {

constexpr Color kBlue{21, 101, 192, 255};
constexpr Color kBuy{46, 125, 50, 255};
constexpr Color kCard{55, 71, 79, 255};
constexpr Color kTimer{255, 241, 118, 255};
constexpr Color kFill{255, 202, 40, 255};
constexpr engine::Vector2 kIconAt{225, 1650};
// The size of an ordinary step. The big last card keeps the width of 820 and is 300 high instead
// of 230.
constexpr engine::Vector2 kCardSize{820, 230};

// Matches the view's itemTemplate signature, so it can be stored there directly. The name depends
// on the kind, and the final flag is true for albums alone.
MixedOfferItems* Item(engine::GameObject* row, config::RewardItems kind) {
  const char* name = kind == config::RewardItems::Dice      ? "DiceItem"
                     : kind == config::RewardItems::Money   ? "CashItem"
                     : kind == config::RewardItems::PowerUp ? "PowerUpItem"
                                                            : "AlbumItem";
  MixedOfferItems* item = BuildMixedOfferItem(row, name, kind == config::RewardItems::Album);
  // Shrinks the shared offer widget to four fifths on x and y for use inside a step card.
  item->transform().localScale = {0.8f, 0.8f, 1};
  return item;
}

// The background is the card's root and carries the component; the tap button inside it gets the
// plain name, and the background gets the same name with Back added. Sizes below derive from the
// card's height, so both card kinds share this code.
SheildToDIceRewardCard* Card(engine::GameObject* parent, const std::string& name, bool big) {
  const engine::Vector2 size = big ? engine::Vector2{820, 300} : kCardSize;
  ui::Image* back =
      ui::CreatePanel(parent, name + "Back", size, big ? Color{106, 27, 154, 255} : kCard, 24);
  engine::GameObject* root = &back->gameObject();
  // Each card goes above the one before: the first step at the bottom.
  root->transform().SetAsFirstSibling();
  auto* card = root->AddComponent<SheildToDIceRewardCard>();
  card->rectTransform = root;
  card->cardAnimator = root->AddComponent<engine::anim::Animator>();
  card->cardAnimator->SetController("ShieldToDiceCard");
  // Fully transparent and as large as the card, so a tap anywhere on the card reaches ClickOnItem
  // while the background stays visible.
  card->clickOnItemButton = ui::CreateButton(root, name, "", size, Color{0, 0, 0, 0});
  card->clickOnItemButton->onClick.AddListener([card] { card->ClickOnItem(); });
  // The bar's height follows the card: 210 on an ordinary step and 280 on the big one.
  card->fillImage = RightToLeftFillBar(root, "fillImage", {16, size.y - 20}, {-395, 0},
                                       Color{38, 50, 56, 255}, kFill);
  card->stepFillImage = RoundImage(root, "stepFillImage", kFill, 40);
  ui::OffsetFromParent(card->stepFillImage, {-350, 0});
  // Starts empty; SetCard or ArriveReward fills it when the step is reached.
  card->stepFillImage->fillAmount = 0;
  ui::Image* shield = RoundImage(root, "ShieldBadge", kBlue, 90);
  ui::OffsetFromParent(shield, {330, 0});
  card->SheildNeedToUnlock =
      CenteredLabel(&shield->gameObject(), "SheildNeedToUnlock", "", 36, {84, 60});
  engine::GameObject* row = ui::CreateUiObject(root, "rewardTransform", {560, size.y - 20});
  ui::OffsetFromParent(row, {0, 0});
  // The row starts without children. SetUpReward adds the reward widgets later, and the layout
  // group places them, so they need no offsets of their own.
  auto* layout = row->AddComponent<ui::HorizontalLayoutGroup>();
  layout->spacing = 8;
  layout->childAlignment = ui::TextAnchor::MiddleCenter;
  card->rewardTransform = row;
  ui::Text* claimed = CenteredLabel(root, "claimedImage", "دریافت شد", 34, {240, 60}, kFill);
  // Measured from the card's edge, so the mark keeps the same 34 units of inset on both sizes: y
  // is -81 on an ordinary card and -116 on the big one.
  ui::OffsetFromParent(claimed, {-250, -size.y / 2 + 34});
  // The mark is really a text label; the card needs just its object to switch it on and off. It is
  // hidden until a claim is shown.
  card->claimedImage = &claimed->gameObject();
  card->claimedImage->SetActive(false);
  engine::GameObject* lock = ui::CreateUiObject(root, "lockAnimation", {70, 80});
  ui::OffsetFromParent(lock, {-300, 0});
  card->lockAnimation = lock->AddComponent<engine::anim::SkeletonAnimation>();
  card->lockAnimation->SetSkeleton("ShieldToDiceLock");
  card->lockAnimation->color = Color{255, 202, 40, 255};
  // The lock lies over the card's button. If it caught taps itself, a tap on the lock would not
  // reach ClickOnItem.
  card->lockAnimation->raycastTarget = false;
  return card;
}

SheildToDiceView* BuildView(engine::Scene& scene) {
  auto* view = scene.CreateGameObject("SheildToDiceView")->AddComponent<SheildToDiceView>();
  view->PanelId = "ShieldToDice";
  view->Behavior = PanelBehavior::StayOpen;
  PanelFrame frame = BuildPanelFrame(*view, {960, 1640});
  ui::OffsetFromParent(CenteredLabel(frame.card, "Title", "سپر به تاس", 60, {700, 90}), {0, -750});
  view->timerText = CenteredLabel(frame.card, "timerText", "", 38, {600, 56}, kTimer);
  ui::OffsetFromParent(view->timerText, {0, -680});
  view->totallRewardDice = CenteredLabel(frame.card, "totallRewardDice", "", 36, {400, 56});
  ui::OffsetFromParent(view->totallRewardDice, {0, -625});

  view->scrollBar = ui::CreateScrollView(frame.card, "ShieldToDiceSteps", {880, 1000}, true, 14);
  ui::OffsetFromParent(&view->scrollBar->gameObject(), {0, -80});
  // The cards go under the scroll view's content object, not the scroll view itself, so that they
  // move with the list.
  view->itemsParents = &view->scrollBar->content->gameObject();
  view->itemTemplate = Item;
  // The view passes each ordinary step a numbered name, while the big card below has a fixed one
  // because a ladder holds a single big card.
  view->cardTemplate = [](engine::GameObject* parent, const std::string& name) {
    return Card(parent, name, false);
  };
  view->bigRewardItem = [](engine::GameObject* parent) {
    return Card(parent, "ShieldToDiceBigCard", true);
  };

  engine::GameObject* extra = ui::CreateUiObject(frame.card, "extraDice", {600, 90});
  ui::OffsetFromParent(extra, {0, 500});
  // The animator sits on the object that also holds the title and the count, so when SetPanel
  // hides the animator's object the whole extra dice block goes with it.
  view->extraDiceAnimator = extra->AddComponent<engine::anim::Animator>();
  view->extraDiceAnimator->SetController("ShieldToDiceExtraDice");
  CenteredLabel(extra, "extraDiceTitle", "تاس هدیه خرید", 34, {300, 80});
  view->extraDiceCount = CenteredLabel(extra, "extraDiceCount", "", 44, {200, 80}, kTimer);
  ui::OffsetFromParent(view->extraDiceCount, {-220, 0});

  // The buy button, the claim button and the no-reward text are all placed at the same spot, 650
  // from the centre. They do not overlap in use because SetPanel leaves one of the three active.
  view->buyButton = ui::CreateButton(frame.card, "ShieldToDiceBuyBtn", "", {440, 130}, kBuy);
  ui::OffsetFromParent(view->buyButton, {0, 650});
  view->BuyPrice = CenteredLabel(&view->buyButton->gameObject(), "BuyPrice", "", 46, {400, 110});
  view->tournamentPremiumReward = BuildTournamentPremiumCrownReward(frame.card, {290, 590});
  view->claimButton = ui::CreateButton(frame.card, "ShieldToDiceClaimBtn", "", {480, 130}, kBuy);
  ui::OffsetFromParent(view->claimButton, {0, 650});
  view->claimText =
      CenteredLabel(&view->claimButton->gameObject(), "claimText", "", 42, {440, 110});
  ui::Text* none = CenteredLabel(frame.card, "dontHaveRewardText", "با سپرهای بیشتر به پله بعد برس",
                                 36, {760, 80});
  ui::OffsetFromParent(none, {0, 650});
  view->dontHaveRewardText = &none->gameObject();
  // No listener is added here; the view's Start connects this button to ClosePanel.
  view->closeButton = ui::CreateButton(frame.card, "ShieldToDiceCloseBtn", "×", {110, 110},
                                       Color{198, 40, 40, 255});
  ui::OffsetFromParent(view->closeButton, {-420, -760});
  view->infoButton = ui::CreateButton(frame.card, "ShieldToDiceInfoBtn", "؟", {110, 110},
                                      Color{84, 110, 122, 255});
  ui::OffsetFromParent(view->infoButton, {420, -760});
  return view;
}

}  // namespace

void BuildShieldToDice(engine::Scene& scene, engine::GameObject* iconParent,
                       ShieldToDiceController& controller) {
  // The values are matched by position, and many neighbours are plain strings, so two swapped
  // entries would still compile and show up as a wrong name or text. The two adjacent literals of
  // the long help text join into one value.
  const MultiplierOfferLook look{
      "SheildToDiceInfo",
      "ShieldToDiceInfo",
      "سپر به تاس",
      "هر سپری که بیش از ظرفیت جمع کنی یک نشان می‌شود؛ "
      "با نشان‌ها از پله‌ها بالا برو و جایزه بگیر.",
      "ShieldToDiceInfoCloseBtn",
      "ShieldToDiceIcon",
      "سپر به تاس",
      kBlue,
      kIconAt,
      "ShieldToDiceIcon"};
  // The template argument picks the icon component, and the lambda adds what is particular to this
  // icon: a count badge.
  BuildMultiplierOffer<ShieldToDiceIcon>(
      scene, iconParent, controller, look, BuildView,
      [](ShieldToDiceIcon& icon, engine::GameObject* root) {
        ui::Image* badge = RoundImage(root, "Badge", Color{229, 57, 53, 255}, 44);
        ui::OffsetFromParent(badge, {44, -44});
        icon.badge = &badge->gameObject();
        icon.notificationCountText =
            CenteredLabel(icon.badge, "notificationCountText", "", 24, {40, 36});
      });
}

}  // namespace game

/*
 * Builds the piggy bank's widgets in code and stores pointers to them in the view and the icon,
 * which fill and switch them later. BuildPiggyBank hands a look, BuildView and an icon-filling
 * lambda to BuildMultiplierOffer, along with the scene, the icon's parent and the controller.
 * Several widgets share one spot as alternatives for different states of the bank, so which of
 * them shows has to be decided at run time. Offsets are x and y pairs, with negative y toward the
 * top of the card.
 */
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankBuild.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/shop/SpecialOffer/MultiplierOfferBuild.h"
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankController.h"
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankIcon.h"
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankView.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;

namespace {

constexpr Color kPink{236, 64, 122, 255};
constexpr Color kBuy{46, 125, 50, 255};
constexpr Color kDisabled{96, 125, 139, 255};
constexpr Color kTimer{255, 241, 118, 255};
// Left of the roll button, clear of the board and the dice bar.
constexpr engine::Vector2 kIconAt{95, 1650};

// Assigns the view's widget fields and returns it with the timer, count, price and
// remaining-purchase texts still empty. PiggyBankController supplies their values later through
// SetTimer and SetPanelPiggyBank.
PiggyBankView* BuildView(engine::Scene& scene) {
  auto* view = scene.CreateGameObject("PiggyBankView")->AddComponent<PiggyBankView>();
  // The controller uses this id as the key of the offer countdown, both to start and to stop it,
  // so it has to be set before the controller starts a bank and must not change while one runs.
  view->PanelId = "PiggyBank";
  // The bought dice's reward panel and the information open over it.
  view->Behavior = PanelBehavior::StayOpen;
  PanelFrame frame = BuildPanelFrame(*view, {900, 1240});
  ui::OffsetFromParent(CenteredLabel(frame.card, "Title", "قلک تاس", 60, {700, 90}), {0, -530});
  view->panelTimerText = CenteredLabel(frame.card, "panelTimerText", "", 40, {600, 60}, kTimer);
  ui::OffsetFromParent(view->panelTimerText, {0, -445});

  engine::GameObject* piggy = ui::CreateUiObject(frame.card, "PiggySkeleton", {380, 380});
  ui::OffsetFromParent(piggy, {0, -210});
  view->piggySkeleton = piggy->AddComponent<engine::anim::SkeletonAnimation>();
  view->piggySkeleton->SetSkeleton("PiggyBank");
  view->piggySkeleton->color = kPink;
  // The skeleton is decoration and must not catch taps.
  view->piggySkeleton->raycastTarget = false;

  // The two counts share this 600 wide row. Each is 280 wide and centred 140 from the middle, so
  // one spans -280 to 0 and the other 0 to 280: they meet without overlapping. Moving this object
  // moves both.
  engine::GameObject* count = ui::CreateUiObject(frame.card, "DiceCount", {600, 80});
  ui::OffsetFromParent(count, {0, 30});
  view->totallDiceRectTransform = count;
  view->diceCountText = CenteredLabel(count, "diceCountText", "", 56, {280, 80});
  ui::OffsetFromParent(view->diceCountText, {140, 0});
  view->TotallDiceCountText = CenteredLabel(count, "TotallDiceCountText", "", 56, {280, 80});
  ui::OffsetFromParent(view->TotallDiceCountText, {-140, 0});

  // Makes one centred text line and returns its object rather than the text, so the view can
  // switch the whole line on or off. Both descriptions land at the same offset, so showing one
  // requires hiding the other.
  auto description = [&](const char* name, const char* text) {
    ui::Text* label =
        ui::CreateText(frame.card, name, text, 36, ui::WidgetColors::kText, {780, 120});
    label->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
    label->raycastTarget = false;
    ui::OffsetFromParent(label, {0, 150});
    return &label->gameObject();
  };
  view->descriptionNotFull = description(
      "descriptionNotFull",
      "هر جفت تاس، به اندازه ضریب تاس در قلک می‌ریزد.");
  view->descriptionFull = description(
      "descriptionFull", "قلک پر شد! بشکنش و تاس‌ها را بردار.");
  view->availableBuyCountText =
      CenteredLabel(frame.card, "availableBuyCountText", "", 34, {600, 50});
  ui::OffsetFromParent(view->availableBuyCountText, {0, 250});

  view->activeBuyButton = ui::CreateButton(frame.card, "PiggyBankBuyBtn", "", {440, 130}, kBuy);
  ui::OffsetFromParent(view->activeBuyButton, {0, 390});
  view->buyButtonText =
      CenteredLabel(&view->activeBuyButton->gameObject(), "buyButtonText", "", 46, {400, 110});
  view->disableButton = ui::CreateButton(frame.card, "PiggyBankBuyDisabledBtn",
                                         "هنوز تاس کافی ندارد", {440, 130}, kDisabled);
  ui::OffsetFromParent(view->disableButton, {0, 390});
  view->disableButton->SetInteractable(false);
  view->tournamentPremiumReward = BuildTournamentPremiumCrownReward(frame.card, {280, 330});
  view->closeButton =
      ui::CreateButton(frame.card, "PiggyBankCloseBtn", "×", {110, 110}, Color{198, 40, 40, 255});
  // The card is 900 by 1240, so its half size is 450 by 620. A 110 square button centred at -390,
  // -560 reaches -445 and -615, just inside the corner; the information button mirrors it on the
  // right.
  ui::OffsetFromParent(view->closeButton, {-390, -560});
  view->infoButton =
      ui::CreateButton(frame.card, "PiggyBankInfoBtn", "؟", {110, 110}, Color{84, 110, 122, 255});
  ui::OffsetFromParent(view->infoButton, {390, -560});
  return view;
}

}  // namespace

void BuildPiggyBank(engine::Scene& scene, engine::GameObject* iconParent,
                    PiggyBankController& controller) {
  // Filled by position, so the values must keep the order of the struct's fields. Most neighbours
  // are plain strings, and swapping two of them would still compile.
  const MultiplierOfferLook look{"PiggyBankInfo",
                                 "PiggyBankInfo",
                                 "قلک تاس",
                                 "هر بار که جفت بیاوری، به اندازه ضریب فعلی تاس در قلک "
                                 "می‌ریزد.",
                                 "PiggyBankInfoCloseBtn",
                                 "PiggyBankIcon",
                                 "قلک",
                                 kPink,
                                 kIconAt,
                                 "PiggyBankIcon"};
  BuildMultiplierOffer<PiggyBankIcon>(
      scene, iconParent, controller, look, BuildView,
      [](PiggyBankIcon& icon, engine::GameObject* root) {
        // The count sits inside its own group so that PiggyBankIcon can hide it as a unit when the
        // bank is full.
        engine::GameObject* group = ui::CreateUiObject(root, "DiceGroup", {110, 40});
        ui::OffsetFromParent(group, {0, 30});
        icon.diceGroup = group;
        icon.diceCountText = CenteredLabel(group, "diceCountText", "0", 28, {110, 40});
        // Placed at the same offset as the dice group; SetIconFullOrNot shows exactly one of the
        // two.
        ui::Text* full = CenteredLabel(root, "FullLabel", "پر", 28, {110, 40}, kTimer);
        ui::OffsetFromParent(full, {0, 30});
        icon.fullLabel = &full->gameObject();
      });
}

}  // namespace game

/*
 * Builds the bottom bar in code and hands back its menu component with the widget pointers filled
 * in. A root object carries the menu and its animator, and a stretched canvas beneath it holds the
 * parts. Each builder creates one group of widgets, stores them in the menu's public fields and
 * binds their presses, either straight to GameManager or to the menu's Open methods. Parts that
 * start hidden or empty are shown and filled later by the menu. The tester buttons are only
 * registered as templates here and are made when the menu asks for them.
 */
#include "game/board/UI/BottomGameplayMenuBuild.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/board/UI/BottomGameplayMenu.h"
#include "game/board/UI/MultiPlierUI.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/ui/Panels/PanelLook.h"
#include "game/ui/Pictures/SpriteKey.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

namespace {

// Above the board view's HUD (10), below the panels (100).
constexpr int kBarSortOrder = 11;
// The two multiplier colours serve both the round button and the box, so the two match; the high
// roller pair is used by the box alone.
constexpr Color kMultiplierNormal{46, 125, 50, 255};
constexpr Color kMultiplierMax{255, 143, 0, 255};
constexpr Color kHighRollerNormal{106, 27, 154, 255};
constexpr Color kHighRollerMax{198, 40, 40, 255};
constexpr Color kFeatureButton{21, 101, 192, 255};
constexpr Color kTesterButton{96, 125, 139, 255};
constexpr Color kTrack{55, 71, 79, 255};
constexpr Color kFill{255, 179, 0, 255};
constexpr Color kAddedDiceColor{174, 234, 0, 255};

// Where the bar's parts sit on the reference canvas: the dice counter to the
// right of the roll button (which the board view draws at 540, 1650) and the
// multiplier button to its left, as a right-to-left screen reads them; the
// feature buttons along the bottom edge, leaving the middle to the auto-roll
// stop button.
constexpr Vector2 kDiceCounter{900, 1620};
// Canvas y grows downwards: the bar lies 52 below the counter's centre, and the "+N" 60 above it.
constexpr Vector2 kDiceBar{900, 1672};
constexpr Vector2 kAddedDice{900, 1560};
constexpr Vector2 kMultiplierButton{170, 1650};
// The box is 110 high and ends at 1545, while the 150 high button starts at 1575, which leaves a
// gap of 30 between them.
constexpr Vector2 kMultiplierBox{170, 1490};
// The feature buttons stand 130 apart, so a width of 124 leaves 6 between neighbours. Widening
// them means moving the x positions in BuildFeatureButtons and the test-dice button too.
constexpr Vector2 kFeatureButtonSize{124, 96};
constexpr float kFeatureRow = 1858;

// The text is centred both ways in its box, so a number that gains digits grows evenly to both
// sides.
ui::Text* Label(engine::GameObject* parent, const char* name, const std::string& value, int size,
                Vector2 box, Color color = ui::WidgetColors::kText) {
  ui::Text* text = ui::CreateText(parent, name, value, size, color, box);
  text->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  text->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  return text;
}

// The buttons given feedback share one controller; the menu plays its states by name, such as
// "click", so those names have to match it.
engine::anim::Animator* ButtonFeedback(ui::Button* button) {
  auto* animator = button->gameObject().AddComponent<engine::anim::Animator>();
  animator->SetController("HudButton");
  return animator;
}

// A feature's button: its picture over its label.
ui::Button* FeatureButton(engine::GameObject* bar, const char* name, const char* label, float x,
                          const char* icon) {
  ui::Button* button = ui::CreateButton(bar, name, label, kFeatureButtonSize, kFeatureButton);
  ui::PlaceOnCanvas(&button->gameObject(), {x, kFeatureRow});
  ui::Image* picture = ui::CreateImage(&button->gameObject(), "Icon", Color::White(), {56, 56});
  // The picture takes no touches, leaving them to the button it lies on.
  picture->raycastTarget = false;
  SetSpriteKey(picture, icon);
  // Within the 96 high button the 56 high picture spans -44 to 12 around the middle and the 30
  // high caption 15 to 45, so they do not overlap.
  ui::OffsetFromParent(picture, {0, -16});
  // The caption is found by the child name "Label"; without such a child the button keeps its
  // default text layout.
  if (auto* caption = button->gameObject().transform().Find("Label")) {
    auto* text = caption->gameObject().GetComponent<ui::Text>();
    text->style.edit().size = 22;
    // A longer caption shrinks from 22 down to 14 to fit the width of 116, which leaves 4 on each
    // side of the button.
    text->style.edit().bestFit = true;
    text->style.edit().minSize = 14;
    text->style.edit().maxSize = 22;
    auto* rect = caption->gameObject().GetComponent<ui::RectTransform>();
    rect->sizeDelta = {kFeatureButtonSize.x - 8, 30};
    ui::OffsetFromParent(text, {0, 30});
  }
  return button;
}

// The circle of one multiplier look, with the number drawn over it.
engine::GameObject* MultiplierLook(engine::GameObject* parent, const char* name, Color color) {
  ui::Image* look = ui::CreateImage(parent, name, color, {150, 150});
  look->sprite = ui::CircleSprite(96);
  // Touches are left to the transparent image that carries the button, whichever look is showing.
  look->raycastTarget = false;
  return &look->gameObject();
}

void BuildMultiplierButton(BottomGameplayMenu& menu, engine::GameObject* bar) {
  engine::GameObject* group = ui::CreateUiObject(bar, "MultiDice", {150, 150});
  ui::PlaceOnCanvas(group, kMultiplierButton);
  menu.MultiDice = group;
  // The button takes the whole circle; the looks lie under the number.
  ui::Image* hit = ui::CreateImage(group, "BtnMultiDice", Color::Transparent(), {150, 150});
  menu.BtnMultiDice = hit->gameObject().AddComponent<ui::Button>();
  // The button leaves its transparent image alone when pressed; its visible state comes from the
  // two looks, which UpdateDiceMultiplierView swaps.
  menu.BtnMultiDice->transition = ui::Selectable::Transition::None;
  menu.normalMultiButton =
      MultiplierLook(&hit->gameObject(), "normalMultiButton", kMultiplierNormal);
  menu.maxMultiButton = MultiplierLook(&hit->gameObject(), "maxMultiButton", kMultiplierMax);
  // Starts in the normal look, in step with the "1" below, until the first refresh.
  menu.maxMultiButton->SetActive(false);
  // Created after the looks so that the number is drawn over them.
  menu.txtDiceMultiplier = ui::FitOnOneLine(
      Label(&hit->gameObject(), "txtDiceMultiplier", "1", 64, {140, 90}), kMinTextSize);
  ui::Text* times = Label(&hit->gameObject(), "Times", "x", 30, {60, 40});
  times->GetComponent<ui::RectTransform>()->anchoredPosition = {0, 48};
  menu.BtnMultiDice->onClick.AddListener([] {
    if (GameManager* hub = GameManager::instance()) hub->SetGameMultiplier();
  });
}

MultiPlierUI* BuildMultiplierBox(engine::GameObject* bar) {
  engine::GameObject* node = ui::CreateUiObject(bar, "MultiPlierUI", {220, 110});
  ui::PlaceOnCanvas(node, kMultiplierBox);
  auto* box = node->AddComponent<MultiPlierUI>();
  box->PanelId = "MultiPlier";
  box->PanelObject = ui::CreateUiObject(node, "PanelObject", {220, 110});
  box->PanelObject->GetComponent<ui::RectTransform>()->Stretch();
  // The highlight is 20 larger than the box in both directions and is made before it, so it shows
  // as a rim of 10 around the edge.
  box->highlight =
      &ui::CreatePanel(box->PanelObject, "highlight", {240, 130}, Color{255, 235, 59, 255}, 40)
           ->gameObject();
  box->highlight->SetActive(false);
  box->multiPlierImage =
      ui::CreatePanel(box->PanelObject, "multiPlierImage", {220, 110}, kMultiplierNormal, 36);
  box->NormalNumberText =
      Label(&box->multiPlierImage->gameObject(), "NormalNumberText", "1", 60, {200, 100});
  ui::Text* times = Label(&box->multiPlierImage->gameObject(), "Times", "x", 30, {40, 40});
  times->GetComponent<ui::RectTransform>()->anchoredPosition = {50, 10};
  box->NormalNumberText->GetComponent<ui::RectTransform>()->anchoredPosition = {-10, 0};
  // The pairs hold pointers to the box's own fields, so the loop below writes into the box and not
  // into copies. The four looks share one rounded shape and differ only in colour.
  const std::pair<game::MultiPlierUI::Look*, Color> looks[] = {
      {&box->normalMultiPlierBgSprite, kMultiplierNormal},
      {&box->maxMultiPlierBgSprite, kMultiplierMax},
      {&box->highRollerNormalMultiPlierBgSprite, kHighRollerNormal},
      {&box->highRollerMaxMultiPlierBgSprite, kHighRollerMax},
  };
  for (const auto& [look, color] : looks) {
    look->sprite = ui::RoundedSprite(36);
    look->color = color;
  }
  // Only the inner panel is hidden. The node carrying MultiPlierUI stays active, so the component
  // is not switched off along with what it shows.
  box->PanelObject->SetActive(false);
  return box;
}

void BuildDiceCounter(BottomGameplayMenu& menu, engine::GameObject* bar) {
  // Empty until UpdateDiceTotalText writes it. Large numbers shrink to stay on one line, but not
  // below kMinTextSize.
  menu.txtDiceTotal = ui::FitOnOneLine(Label(bar, "txtDiceTotal", "", 40, {300, 56}), kMinTextSize);
  ui::PlaceOnCanvas(&menu.txtDiceTotal->gameObject(), kDiceCounter);
  ui::Image* track = ui::CreatePanel(bar, "DiceTotalProgressBar", {260, 24}, kTrack, 12);
  track->raycastTarget = false;
  ui::PlaceOnCanvas(&track->gameObject(), kDiceBar);
  menu.DiceTotalProgressFill =
      ui::CreateImage(&track->gameObject(), "DiceTotalProgressFill", kFill, {260, 24});
  // A filled image shows the part given by fillAmount: at 0.6 the rightmost 156 of its 260 units
  // are visible, and its size never has to change.
  menu.DiceTotalProgressFill->type = engine::SpriteMode::Filled;
  menu.DiceTotalProgressFill->fillMethod = engine::FillMethod::Horizontal;
  // The bar fills from the right, as the screen reads.
  menu.DiceTotalProgressFill->fillOrigin = engine::FillOrigin::Right;
  menu.DiceTotalProgressFill->fillAmount = 0;
  menu.DiceTotalProgressFill->raycastTarget = false;

  menu.addedDiceAnimationObject = ui::CreateUiObject(bar, "addedDiceAnimationObject", {200, 60});
  ui::PlaceOnCanvas(menu.addedDiceAnimationObject, kAddedDice);
  menu.AddedDiceAnimationNumberText =
      Label(menu.addedDiceAnimationObject, "AddedDiceAnimationNumberText", "", 48, {200, 60},
            kAddedDiceColor);
  // The label is a child of this object, so switching the object alone shows or hides the "+N".
  menu.addedDiceAnimationObject->SetActive(false);
}

void BuildFeatureButtons(BottomGameplayMenu& menu, engine::GameObject* bar) {
  // The x positions are button centres. The inner edges at 683 and 397 leave a gap of 286 centred
  // on 540, the roll button's x.
  menu.BtnBuild = FeatureButton(bar, "BtnBuild", "ساخت", 1005, "hud/build");
  menu.BtnDailyReward = FeatureButton(bar, "BtnDailyReward", "روزانه", 875, "hud/daily");
  menu.BtnQuickWin = FeatureButton(bar, "BtnQuickWin", "برد سریع", 745, "hud/quickwin");
  menu.BtnAlbum = FeatureButton(bar, "BtnAlbum", "آلبوم", 335, "hud/album");
  menu.BtnFriends = FeatureButton(bar, "BtnFriends", "دوستان", 205, "hud/friends");
  menu.dailyRewardAnimator = ButtonFeedback(menu.BtnDailyReward);
  menu.QuickWinAnimator = ButtonFeedback(menu.BtnQuickWin);
  menu.albumAnimator = ButtonFeedback(menu.BtnAlbum);
  menu.friendsAnimator = ButtonFeedback(menu.BtnFriends);

  // The listeners keep this pointer, so the menu has to live as long as the buttons; both belong
  // to the same root object.
  BottomGameplayMenu* m = &menu;
  // Goes straight to the hub, without the menu's roll gate, click animation or analytics event.
  menu.BtnBuild->onClick.AddListener([] {
    if (GameManager* hub = GameManager::instance()) hub->LoadSceneBuildButton();
  });
  menu.BtnDailyReward->onClick.AddListener([m] { m->OpenDailyPanel(); });
  menu.BtnQuickWin->onClick.AddListener([m] { m->OpenQuickWInPanel(); });
  menu.BtnAlbum->onClick.AddListener([m] { m->OpenAlbum(); });
  menu.BtnFriends->onClick.AddListener([m] { m->OpenFriends(); });
}

// Only stores functions; nothing is created until one of the menu's CreateTest methods
// instantiates its template.
void SetTesterTemplates(BottomGameplayMenu& menu) {
  // The test-dice button: a holder whose first child is the button.
  menu.testDiceBtn = [](engine::GameObject* parent) {
    engine::GameObject* holder = ui::CreateUiObject(parent, "testDiceBtn", kFeatureButtonSize);
    // One step of 130 to the left of the friends button at 205, so the row keeps its spacing.
    ui::PlaceOnCanvas(holder, {75, kFeatureRow});
    ui::CreateButton(holder, "BtnTestDice", "تاس تست", kFeatureButtonSize, kTesterButton);
    return holder;
  };
  // Heist and shutdown buttons above the daily and build buttons.
  auto above = [](const char* name, const char* label) {
    // The returned function keeps the bare pointers, not copies of the text, so name and label
    // have to be string literals or live as long as the template.
    return [name, label](engine::GameObject* parent) {
      ui::Button* button = ui::CreateButton(parent, name, label, {110, 64}, kTesterButton);
      // Measured from the parent button: the 64 high tester button spans -122 to -58, which leaves
      // 10 above the parent's top edge at -48.
      button->GetComponent<ui::RectTransform>()->anchoredPosition = {0, -90};
      return &button->gameObject();
    };
  };
  menu.testHeistBtn = above("testHeistBtn", "دزدی");
  menu.testShutdownBtn = above("testShutdownBtn", "شات‌دان");
}

}  // namespace

BottomGameplayMenu* BuildBottomGameplayMenu(engine::Scene& scene) {
  engine::GameObject* root = scene.CreateGameObject("BottomGameplayMenu");
  auto* menu = root->AddComponent<BottomGameplayMenu>();
  menu->buttomGamePlayMenuAnim = root->AddComponent<engine::anim::Animator>();
  menu->buttomGamePlayMenuAnim->SetController("BottomGameplayMenu");

  engine::GameObject* bar = scene.CreateGameObject("BottomBar", &root->transform());
  bar->AddComponent<ui::RectTransform>()->Stretch();
  bar->AddComponent<ui::Canvas>()->sortOrder = kBarSortOrder;
  // CreateTestDiceBtn adds its copy under this object, so the button lands on the same canvas as
  // the rest of the bar.
  menu->barRoot = bar;

  BuildDiceCounter(*menu, bar);
  BuildMultiplierButton(*menu, bar);
  menu->multiPlierUI = BuildMultiplierBox(bar);
  BuildFeatureButtons(*menu, bar);
  SetTesterTemplates(*menu);
  // Needs BuildMultiplierButton to have run, since BtnMultiDice is dereferenced here.
  menu->posTutorialHand = &menu->BtnMultiDice->transform();
  return menu;
}

}  // namespace game

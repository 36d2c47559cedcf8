/*
 * Builds the gameplay HUD and its service panels in code and hands the finished objects to the
 * hub. BuildUiHub runs the helpers in order: the cameras, the HUD canvas with its three menus, the
 * transitions, the panels under `panels`, and last the wallet's animations, which need the HUD
 * object and the top bar to exist. The helpers create widgets, place them and store pointers to
 * them in the fields of the components they belong to. Labels, circles, icons and round buttons
 * come from small shared helpers, so a change there shows across the HUD and the panels.
 */
#include "game/ui/Hub/UiHubBuild.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/ui/Hub/CurrencyAnimations.h"
#include "game/ui/Hub/FadeCover.h"
#include "game/ui/Hub/FadePanel.h"
#include "game/ui/Hub/LeftMenu.h"
#include "game/ui/Hub/MainUiScript.h"
#include "game/ui/Hub/RightMenu.h"
#include "game/ui/Hub/TopMenu.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Panels/PanelLook.h"
#include "game/ui/Pictures/InlineIcons.h"
#include "game/ui/Pictures/SpriteKey.h"
#include "game/ui/ServicePanels/AddressableDownloadContentPanel.h"
#include "game/ui/ServicePanels/ExitPanelScript.h"
#include "game/ui/Settings/SettingPanelBuild.h"
#include "game/ui/Tester/TestDicePanelScript.h"
#include "game/ui/Transitions/TransitionPanelBuild.h"
#include "game/ui/Transitions/TransitionPanelManager.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

namespace {

// The HUD lies over the board (0) and its own HUD (10), under the panels
// (100); the cloud curtain covers everything.
constexpr int kHudSortOrder = 12;
// Above the panels' 100, so the fade also covers a panel that is open beneath it.
constexpr int kFadeSortOrder = 150;
// TopMenu::ShieldRowLength reports this number through the size of ShieldIcon. The spacing in
// BuildTopMenu fits five: a sixth slot would be centred at -165, outside a section that reaches
// only 150 from its centre.
constexpr int kShieldSlots = 5;

// Slightly see-through, while the sections lying on it are opaque.
constexpr Color kBar{38, 50, 56, 235};
constexpr Color kSection{55, 71, 79, 255};
// Shared by the shop button, the circle of the download panel and the check mark of the test dice
// panel, so a change shows in all three.
constexpr Color kCoin{255, 193, 7, 255};
// Colours the track behind the XP fill; the shield slots themselves are drawn with pictures.
constexpr Color kShieldSlot{84, 110, 122, 255};
constexpr Color kXpFill{124, 77, 255, 255};
constexpr Color kMenu{69, 90, 100, 255};
constexpr Color kNotif{229, 57, 53, 255};
constexpr Color kSideButton{0, 121, 107, 255};
constexpr Color kExit{198, 40, 40, 255};
constexpr Color kBack{46, 125, 50, 255};

// A centred text that shrinks to fit its box: `size` is the largest size it may take and 14 the
// smallest, so `size` must not go below 14. Texts that must also stay on one line are passed on to
// ui::FitOnOneLine.
ui::Text* Label(engine::GameObject* parent, const char* name, const std::string& value, int size,
                Vector2 box, Color color = ui::WidgetColors::kText) {
  ui::Text* text = ui::CreateText(parent, name, value, size, color, box);
  text->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  text->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  text->style.edit().bestFit = true;
  text->style.edit().minSize = 14;
  text->style.edit().maxSize = size;
  return text;
}

// Takes no taps, so it can lie on a button as a badge or check mark. The sprite is asked for at 96
// whatever the diameter; the image's own size does the scaling.
ui::Image* Circle(engine::GameObject* parent, const char* name, Color color, float diameter) {
  ui::Image* image = ui::CreateImage(parent, name, color, {diameter, diameter});
  image->sprite = ui::CircleSprite(96);
  image->raycastTarget = false;
  return image;
}

// A picture of the picture book, `side` square.
ui::Image* Icon(engine::GameObject* parent, const char* name, const char* key, float side) {
  // White leaves the picture's own colours untinted, and the tap setting of Circle carries over,
  // so icons take no taps either.
  ui::Image* image = Circle(parent, name, Color::White(), side);
  SetSpriteKey(image, key);
  return image;
}

// A round button: its picture over its label.
ui::Button* RoundButton(engine::GameObject* parent, const char* name, const char* label,
                        Color color, float diameter, const char* icon) {
  // The button's built-in label stays empty; the caption made below carries the text, so that it
  // can sit under the picture instead of in the middle.
  ui::Button* button = ui::CreateButton(parent, name, "", {diameter, diameter}, color);
  button->GetComponent<ui::Image>()->sprite = ui::CircleSprite(96);
  button->GetComponent<ui::Image>()->type = engine::SpriteMode::Simple;
  ui::Image* picture = ui::CreateImage(&button->gameObject(), "Icon", Color::White(),
                                       {diameter * 0.55f, diameter * 0.55f});
  picture->raycastTarget = false;
  SetSpriteKey(picture, icon);
  // All parts scale with the diameter. The picture's lower edge lies at 0.145 of it below the
  // centre (0.275 - 0.13) and the caption's upper edge at 0.15 (0.3 - 0.15), so the two do not
  // overlap at any size. At 110 those edges are 15.95 and 16.5.
  ui::OffsetFromParent(picture, {0, -diameter * 0.13f});
  ui::Text* caption =
      Label(&button->gameObject(), "Caption", label, 20, {diameter - 12, diameter * 0.3f});
  ui::OffsetFromParent(caption, {0, diameter * 0.3f});
  return button;
}

// ---- the top bar --------------------------------------------------------------------------

engine::GameObject* Section(engine::GameObject* bar, const char* name) {
  ui::Image* section = ui::CreatePanel(bar, name, {300, 64}, kSection, 24);
  section->raycastTarget = false;
  // The shield, house and dice sections all land on this same spot, so at most one of them may be
  // active at a time. The cash panel ends 35 below its centre at 70 and a section starts 32 above
  // 150, which leaves 13 between them.
  ui::PlaceOnCanvas(&section->gameObject(), {830, 150});
  return &section->gameObject();
}

TopMenu* BuildTopMenu(engine::GameObject* hud) {
  ui::Image* bar = ui::CreatePanel(hud, "TopMenu", {1040, 200}, kBar, 36);
  // The bar and the panels on it are backdrops that refuse taps, so only the buttons among them
  // react.
  bar->raycastTarget = false;
  ui::PlaceOnCanvas(&bar->gameObject(), {540, 120});
  engine::GameObject* root = &bar->gameObject();
  auto* top = root->AddComponent<TopMenu>();

  // The cash, at the right where the line starts.
  ui::Image* money = ui::CreatePanel(root, "MoneySection", {400, 70}, kSection, 28);
  money->raycastTarget = false;
  ui::PlaceOnCanvas(&money->gameObject(), {795, 70});
  ui::OffsetFromParent(Icon(&money->gameObject(), "Coin", "hud/coin", 60), {170, 0});
  top->txtMoney =
      ui::FitOnOneLine(Label(&money->gameObject(), "txtMoney", "0", 44, {340, 64}), kMinTextSize);
  // Moved left to make room for the coin at the right end.
  ui::OffsetFromParent(top->txtMoney, {-20, 0});

  top->ShieldSection = Section(root, "ShieldSection");
  // The slots run from right to left, 55 apart around the section's centre: 110, 55, 0, -55, -110.
  // Index i means the same slot in ShieldIcon and ShieldActive, so counting from the front fills
  // the row from the right in both.
  for (int i = 0; i < kShieldSlots; ++i) {
    ui::Image* slot = Icon(top->ShieldSection, "ShieldIcon", "hud/shield_empty", 54);
    ui::OffsetFromParent(slot, {110.0f - 55.0f * float(i), 0});
    top->ShieldIcon.push_back(&slot->gameObject());
    // The filled picture is a child of its slot, so it can show only while the slot does, even if
    // it is active itself.
    ui::Image* on = Icon(&slot->gameObject(), "ShieldActive", "hud/shield", 54);
    top->ShieldActive.push_back(&on->gameObject());
    // Both start hidden; ShowShieldIcons and ShowActiveShields switch on as many as the wallet
    // asks for.
    slot->gameObject().SetActive(false);
    on->gameObject().SetActive(false);
  }
  top->HouseSection = Section(root, "HouseSection");
  ui::OffsetFromParent(Icon(top->HouseSection, "HouseIcon", "hud/house", 54), {120, 0});
  top->txtHouseToken =
      ui::FitOnOneLine(Label(top->HouseSection, "txtHouseToken", "0", 40, {220, 60}), kMinTextSize);
  // Off from the start, like the dice section below, which leaves the shield section as the one
  // that shows.
  top->HouseSection->SetActive(false);
  top->DiceSection = Section(root, "DiceSection");
  ui::OffsetFromParent(Icon(top->DiceSection, "DiceIcon", "hud/dice", 54), {120, 0});
  top->txtDiceToken =
      ui::FitOnOneLine(Label(top->DiceSection, "txtDiceToken", "0", 40, {220, 60}), kMinTextSize);
  top->DiceSection->SetActive(false);

  // The XP and its bar; pressing them opens the net-worth view.
  top->NetworthBtn = ui::CreateButton(root, "NetworthBtn", "", {330, 150}, kSection);
  ui::PlaceOnCanvas(&top->NetworthBtn->gameObject(), {420, 110});
  // The section hangs under the button, so hiding the button hides the XP as well, while hiding
  // xpSection leaves the button in place.
  top->xpSection = ui::CreateUiObject(&top->NetworthBtn->gameObject(), "xpSection", {300, 130});
  top->txtXp = ui::FitOnOneLine(Label(top->xpSection, "txtXp", "0", 40, {280, 56}), kMinTextSize);
  ui::OffsetFromParent(top->txtXp, {0, -24});
  ui::OffsetFromParent(Icon(top->xpSection, "XpStar", "hud/xp", 48), {120, -24});
  ui::Image* track = ui::CreatePanel(top->xpSection, "XpBar", {260, 22}, kShieldSlot, 11);
  track->raycastTarget = false;
  ui::OffsetFromParent(track, {0, 36});
  top->xpFillImage = ui::CreateImage(&track->gameObject(), "xpFillImage", kXpFill, {260, 22});
  // Filled mode draws only the fillAmount share of the image: at 0.25 that is 65 of the 260 units,
  // growing from the right edge to the left. SetXpFill therefore changes one number and never the
  // image's size.
  top->xpFillImage->type = engine::SpriteMode::Filled;
  top->xpFillImage->fillOrigin = engine::FillOrigin::Right;
  top->xpFillImage->fillAmount = 0;
  top->xpFillImage->raycastTarget = false;
  // The listener keeps a bare pointer to the TopMenu. The button hangs under the object that
  // carries it, so the two share a lifetime; a button moved elsewhere would need another
  // guarantee.
  top->NetworthBtn->onClick.AddListener([top] { top->GoToNetworthScene(); });

  top->ShopBtn = RoundButton(root, "ShopBtn", "فروشگاه", kCoin, 110, "hud/shop");
  // The shop and menu buttons are 110 wide with centres 120 apart, which leaves 10 between them.
  ui::PlaceOnCanvas(&top->ShopBtn->gameObject(), {190, 110});
  top->MenuBtn = RoundButton(root, "MenuBtn", "منو", kMenu, 110, "hud/menu");
  ui::PlaceOnCanvas(&top->MenuBtn->gameObject(), {70, 110});
  top->MenuNotif = &Circle(&top->MenuBtn->gameObject(), "MenuNotif", kNotif, 26)->gameObject();
  // The dot sits on the button's upper right rim: {40, -40} is about 57 from the centre, and the
  // button's radius is 55.
  ui::OffsetFromParent(top->MenuNotif->GetComponent<ui::Image>(), {40, -40});
  top->MenuNotif->SetActive(false);
  return top;
}

// ---- the side menus -----------------------------------------------------------------------

// A row of round buttons in the strip between the top bar and the board,
// from `firstX` towards `step`.
engine::GameObject* SideRow(engine::GameObject* hud, const char* name) {
  // Has no image of its own, so stretching it over the HUD blocks no taps. Only the buttons should
  // be its direct children, since whatever hangs here directly is revealed along with them.
  engine::GameObject* row = ui::CreateUiObject(hud, name, {0, 0});
  row->GetComponent<ui::RectTransform>()->Stretch();
  return row;
}

ui::Button* SideButton(engine::GameObject* row, const char* name, const char* label, float x,
                       const char* icon) {
  // The diameter of 100 and the steps of 120 between the callers' x values repeat kIconDiameter
  // and kIconPitch from SideMenuPill.h. The pills are placed by those constants, so change both
  // places together.
  ui::Button* button = RoundButton(row, name, label, kSideButton, 100, icon);
  ui::PlaceOnCanvas(&button->gameObject(), {x, 300});
  return button;
}

// Fills the strip from the left edge inwards, at 70, 190 and 310. No listeners are added here,
// unlike in the right menu.
LeftMenu* BuildLeftMenu(engine::GameObject* hud) {
  engine::GameObject* row = SideRow(hud, "LeftMenu");
  auto* menu = row->AddComponent<LeftMenu>();
  menu->ShopBtn = SideButton(row, "ShopBtn", "فروشگاه", 70, "hud/shop");
  menu->diceSpecialBtn = SideButton(row, "diceSpecialBtn", "پیشنهاد تاس", 190, "hud/dice");
  menu->moneySpecialBtn = SideButton(row, "moneySpecialBtn", "پیشنهاد پول", 310, "hud/cash");
  return menu;
}

// Fills the strip from the right edge inwards, at 1010, 890 and 770, which keeps its innermost
// button 460 away from the left menu's.
RightMenu* BuildRightMenu(engine::GameObject* hud) {
  engine::GameObject* row = SideRow(hud, "RightMenu");
  auto* menu = row->AddComponent<RightMenu>();
  menu->nextHeistBtn = SideButton(row, "nextHeistBtn", "دزدی بعدی", 1010, "hud/bag");
  menu->boardRushBtn = SideButton(row, "boardRushBtn", "رالی", 890, "powerups/BoardRush");
  menu->tournamentPremiumIcon =
      SideButton(row, "tournamentPremiumIcon", "مسابقه", 770, "hud/trophy");
  for (ui::Button* button : {menu->nextHeistBtn, menu->boardRushBtn, menu->tournamentPremiumIcon}) {
    // The object's name is copied into the listener and ends up in the analytics event: a press on
    // the first button reports "Home Btns:nextHeistBtn". Renaming a button object therefore
    // changes what is reported.
    const std::string name = button->gameObject().name();
    button->onClick.AddListener([menu, name] { menu->ReportClick(name); });
  }
  return menu;
}

// ---- panels -------------------------------------------------------------------------------

ExitPanelScript* BuildExitPanel(engine::Scene& scene, engine::GameObject* panels) {
  constexpr Vector2 kCard{860, 520};
  auto* exit = scene.CreateGameObject("ExitPanelScript", &panels->transform())
                   ->AddComponent<ExitPanelScript>();
  exit->PanelId = "Exit";
  // The contents hang on the card that the frame returns, and their offsets count from the card's
  // centre with y growing downwards: the question lies 90 above it and the buttons 140 below.
  PanelFrame frame = BuildPanelFrame(*exit, kCard);
  ui::Text* question = Label(frame.card, "Question", ExitPanelScript::kQuestion, 48, {760, 200});
  ui::OffsetFromParent(question, {0, -90});
  exit->BtnExit = ui::CreateButton(frame.card, "BtnExit", "خروج", {320, 120}, kExit);
  // With a width of 320, centres at -190 and 190 leave 60 between the two buttons and 80 to each
  // side of the card.
  ui::OffsetFromParent(exit->BtnExit, {-190, 140});
  exit->BtnBack = ui::CreateButton(frame.card, "BtnBack", "برگشت", {320, 120}, kBack);
  ui::OffsetFromParent(exit->BtnBack, {190, 140});
  return exit;
}

AddressableDownloadContentPanel* BuildDownloadContentPanel(engine::Scene& scene,
                                                           engine::GameObject* panels) {
  constexpr Vector2 kCard{860, 640};
  auto* panel = scene.CreateGameObject("AddressableDownloadContentPanel", &panels->transform())
                    ->AddComponent<AddressableDownloadContentPanel>();
  panel->PanelId = "AddressableDownloadContent";
  PanelFrame frame = BuildPanelFrame(*panel, kCard);
  ui::Image* icon = Circle(frame.card, "BuildIcon", kCoin, 120);
  ui::OffsetFromParent(icon, {0, -200});
  panel->descriptionText = ui::CreateText(frame.card, "DescriptionText",
                                          AddressableDownloadContentPanel::descriptionForNotice, 40,
                                          ui::WidgetColors::kText, {760, 220});
  // Aligned by hand instead of through Label, which would also switch on shrinking to fit.
  panel->descriptionText->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  panel->descriptionText->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  ui::OffsetFromParent(panel->descriptionText, {0, -10});
  // Go by the texts here: the first says "download" and is the caption the button is created with,
  // the second says "downloading".
  panel->retryButtonDownloading = "دریافت";
  panel->retryButtonNotic = "در حال دریافت";
  panel->retryButton =
      ui::CreateButton(frame.card, "RetryButton", panel->retryButtonDownloading, {420, 120}, kBack);
  ui::OffsetFromParent(panel->retryButton, {0, 210});
  // CreateButton returns only the button, so its label is looked up among the children.
  panel->buttonText = panel->retryButton->gameObject().GetComponentInChildren<ui::Text>();
  panel->BlackBgButton->onClick.AddListener([panel] {
    // Only the notice face closes by a tap beside it; a running download
    // closes the panel itself.
    if (panel->retryButton->interactable()) panel->ClosePanel();
  });
  return panel;
}

// Uses two objects: the outer one carries FadePanel, and the inner PanelObject carries all that is
// drawn and is the one switched off. The fade-out routine belongs to the outer component, so it
// does not depend on the object it is about to hide.
FadePanel* BuildFadePanel(engine::Scene& scene, engine::GameObject* panels) {
  auto* fade = scene.CreateGameObject("FadePanel", &panels->transform())->AddComponent<FadePanel>();
  fade->PanelId = "Fade";
  engine::GameObject* object = ui::CreateUiObject(&fade->gameObject(), "PanelObject", {0, 0});
  object->GetComponent<ui::RectTransform>()->Stretch();
  // A canvas of its own gives the fade its own sort order, wherever it hangs under `panels`.
  object->AddComponent<ui::Canvas>()->sortOrder = kFadeSortOrder;
  auto* cover = object->AddComponent<FadeCover>();
  // The group's alpha multiplies that of everything under it, so FadeCover eases the dark image
  // and the dots with one value while each dot keeps its own pulse.
  cover->group = object->AddComponent<ui::CanvasGroup>();
  ui::Image* dark = ui::CreateImage(object, "Fade", Color{16, 22, 38, 255}, {0, 0});
  // Stretching replaces the zero size given above, so the cover fills its parent at any screen
  // size.
  dark->GetComponent<ui::RectTransform>()->Stretch();
  for (int i = 0; i < 3; ++i) {
    ui::Image* dot = ui::CreateImage(object, "FadeDot", Color{250, 250, 252, 255}, {36, 36});
    dot->sprite = ui::CircleSprite(48);
    dot->raycastTarget = false;
    // Right to left, as the game reads.
    ui::OffsetFromParent(dot, {float(60 - 60 * i), 0});
    // The order of this list is the order of the pulse: FadeCover delays each dot by its index, so
    // the rightmost leads and the wave runs to the left.
    cover->dots.push_back(dot);
  }
  // Without this pointer FadePanel still opens and closes, but at once and without easing.
  fade->cover = cover;
  fade->PanelObject = object;
  object->SetActive(false);
  return fade;
}

// Takes a parent and returns the panel's object because BuildUiHub does not call it: it stores the
// function itself in testDicePanelTemplate, so the panel is made only when that is invoked.
engine::GameObject* BuildTestDicePanel(engine::GameObject* parent) {
  auto* panel = parent->scene()
                    ->CreateGameObject("TestDicePanelScript", &parent->transform())
                    ->AddComponent<TestDicePanelScript>();
  panel->PanelId = "TestDice";
  PanelFrame frame = BuildPanelFrame(*panel, {760, 520});
  ui::OffsetFromParent(Label(frame.card, "Title", "تاس تست", 44, {600, 70}), {0, -190});
  panel->firstNumber = ui::CreateInputField(frame.card, "firstNumber", "تاس اول", {300, 110});
  // The first die's field lies on the right and the second on the left, following the reading
  // direction.
  ui::OffsetFromParent(panel->firstNumber, {170, -40});
  panel->secondNumber = ui::CreateInputField(frame.card, "secondNumber", "تاس دوم", {300, 110});
  ui::OffsetFromParent(panel->secondNumber, {-170, -40});
  for (ui::InputField* field : {panel->firstNumber, panel->secondNumber}) {
    field->contentType = ui::InputField::ContentType::IntegerNumber;
    // Limits the length of the text, not the value: 999 still fits.
    field->characterLimit = 3;
  }
  ui::Button* random = ui::CreateButton(frame.card, "RandomDice", "تاس تصادفی", {440, 110});
  ui::OffsetFromParent(random, {0, 150});
  panel->randomDiceCheckGO = &Circle(&random->gameObject(), "Check", kCoin, 40)->gameObject();
  // The button reaches 220 from its centre and the check mark 200, so the mark stays 20 inside the
  // right end.
  ui::OffsetFromParent(panel->randomDiceCheckGO->GetComponent<ui::Image>(), {180, 0});
  panel->randomDiceCheckGO->SetActive(false);
  random->onClick.AddListener([panel] { panel->ToggleRandomDice(); });
  // Closes without a condition, unlike the download panel, which first looks at its button.
  panel->BlackBgButton->onClick.AddListener([panel] { panel->ClosePanel(); });
  return &panel->gameObject();
}

// ---- cameras ------------------------------------------------------------------------------

void BuildCameras(UiManager& hub) {
  // The pawn camera alone takes its zoom from the hub, so defaultZoom must be set before
  // BuildUiHub runs; the other three have fixed views.
  const engine::CameraState board{{0, 0}, hub.defaultZoom};
  hub.pawnCamera = &hub.cameraBrain.Add("PawnCamera", 10, board);
  hub.buildCamera = &hub.cameraBrain.Add("BuildCamera", 20, {{0, 2}, 6});
  hub.fullBoardCamera = &hub.cameraBrain.Add("FullBoardCamera", 30, {{0, 0}, 6});
  hub.rollMatchCamera = &hub.cameraBrain.Add("RollMatchCamera", 40, {{0, 0}, 2.5f});
  hub.cameraBrain.SetDefaultBlend({engine::BlendStyle::EaseInOut, 1.0f});
  // The only camera switched on here; the others are left as Add made them.
  hub.cameraBrain.SetActive("PawnCamera", true);
  // One normal offset per side of the board: the board is shown whole and
  // centred from every side.
  hub.normalCameraOfset = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  hub.communityChestToturialOffset = {{0.6f, 0.6f, 0}, {-0.6f, 0.6f, 0}, {0.6f, -0.6f, 0}};
}

// The currency animations run on an object of their own, so hiding the HUD
// never stops a flight whose end the wallet waits for; their icons and
// amounts are drawn on the HUD.
CurrencyAnimations* BuildCurrencyAnimations(engine::Scene& scene, engine::GameObject* hud,
                                            TopMenu* top) {
  auto* animations =
      scene.CreateGameObject("CurrencyAnimations")->AddComponent<CurrencyAnimations>();
  animations->topMenu = top;
  animations->itemsParent = hud;
  // The dice fly to the roll button's counter at the bottom.
  engine::GameObject* dice = ui::CreateUiObject(hud, "EarnDiceEnd", {10, 10});
  ui::PlaceOnCanvas(dice, {540, 1780});
  // The target is an object without a picture, there only to give the flying dice a point to
  // reach.
  animations->diceTarget = &dice->transform();
  ui::Image* shield = Icon(hud, "LargeShield", "hud/shield", 220);
  ui::PlaceOnCanvas(&shield->gameObject(), {540, 960});
  // The number hangs under the shield, so hiding or showing the shield object takes its text
  // along.
  animations->shieldText = Label(&shield->gameObject(), "LargeShieldText", "0", 72, {200, 100});
  shield->gameObject().SetActive(false);
  animations->shieldPrefabFromBoardToMidScreen = &shield->gameObject();
  return animations;
}

}  // namespace

// Builds the whole HUD for one scene. Call it once: each call creates a new set of objects and
// overwrites the hub's pointers to the earlier ones. The wallet's view is the exception, as it is
// filled in only when a wallet exists and has none yet, so a view set beforehand stays.
UiHubParts BuildUiHub(GameplaySceneBuild& build, UiManager& hub, engine::GameObject* panels) {
  engine::Scene& scene = build.scene;
  UiHubParts parts;
  BuildCameras(hub);
  hub.boardLight = scene.CreateGameObject("DirectionalLight", &hub.transform());

  engine::GameObject* hudObject = scene.CreateGameObject("GameplayHud");
  // The stretched rectangle comes first because the menus and the flying icons are laid out inside
  // this object.
  hudObject->AddComponent<ui::RectTransform>()->Stretch();
  hudObject->AddComponent<ui::Canvas>()->sortOrder = kHudSortOrder;
  // Texts' inline icons show the pictures of the coin and the diamond.
  ShowInlineIconPictures();
  hub.topMenu = BuildTopMenu(hudObject);
  hub.leftMenu = BuildLeftMenu(hudObject);
  hub.rightMenu = BuildRightMenu(hudObject);
  // The hub holds each menu twice, as a component for its widgets and as an object for the panel
  // as a whole; both must point to the same menu.
  hub.boardTopPanel = &hub.topMenu->gameObject();
  hub.boardLeftPanel = &hub.leftMenu->gameObject();
  hub.boardRightPanel = &hub.rightMenu->gameObject();
  // The multiplier's "x" label; the bottom bar shows the multiplier on its button.
  engine::GameObject* mainUi = scene.CreateGameObject("MainUiScript", &hub.transform());
  parts.mainUiScript = mainUi->AddComponent<MainUiScript>();
  // MainUiScript skips a missing label without a word, so this must be bound before its Start for
  // the first value to appear.
  parts.mainUiScript->txtDiceMultiplier = mainUi->AddComponent<ui::Text>();

  hub.transitions = BuildTransitionPanelManager(scene, &hub.gameObject());
  // The same manager is kept in the hub's own field and in its slot, so replacing one means
  // replacing the other.
  hub.slots.transition = hub.transitions;
  hub.fadePanel = BuildFadePanel(scene, panels);
  hub.exitPanelScript = BuildExitPanel(scene, panels);
  BuildSettingPanels(build, hub, panels);
  hub.addressableDownloadContentPanel_ = BuildDownloadContentPanel(scene, panels);
  hub.panelsParent = panels;
  hub.testDicePanelTemplate = BuildTestDicePanel;

  // The wallet writes the top bar through its animations.
  if (CurrencyManager* wallet = build.hub.currencyManager; wallet && wallet->view == nullptr)
    wallet->view = BuildCurrencyAnimations(scene, hudObject, hub.topMenu);
  // Gives the caller the object that carries the HUD's canvas, the same one the wallet's icons are
  // drawn on.
  parts.hudCanvas = hudObject;
  return parts;
}

}  // namespace game

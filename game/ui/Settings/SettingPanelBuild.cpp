/*
 * Builds the settings menu, the service popups, the auto-roll stop overlay and the sky as scene
 * objects, and ties their buttons to the panels' methods. BuildSettingPanels runs the builders and
 * stores the panels on the hub; the support and credits panels come before the menu, which takes
 * its pointers to them from the hub. The click handlers hold plain panel pointers, so a panel must
 * outlive its buttons. AddSettingTesterEntry is a separate step that works on a finished menu
 * through its version label.
 */
#include "game/ui/Settings/SettingPanelBuild.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/ProcessServices.h"
#include "game/ui/Hub/TopMenu.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Panels/PanelLook.h"
#include "game/ui/ServicePanels/ConnectSupport.h"
#include "game/ui/ServicePanels/CreatorsPanel.h"
#include "game/ui/ServicePanels/InAppReviewPanel.h"
#include "game/ui/ServicePanels/PawnInfoPanelView.h"
#include "game/ui/ServicePanels/SkyboxMovment.h"
#include "game/ui/Settings/DeviceIdentifierScript.h"
#include "game/ui/Settings/SettingPanelScript.h"
#include "game/ui/Settings/StopActionsManager.h"
#include "platform/device/DeviceInfo.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

constexpr Color kItem{0, 121, 107, 255};
constexpr Color kNotif{229, 57, 53, 255};
constexpr Color kGreen{46, 125, 50, 255};
constexpr Color kGrey{96, 125, 139, 255};
constexpr Color kRed{198, 40, 40, 255};

struct ItemLook {
  const char* name;   // the button's object name, for input scripts
  const char* label;  // its Persian caption
};

// In SettingMenuItemType order.
constexpr ItemLook kItems[kSettingMenuItemCount] = {
    {"SettingShopBtn", "فروشگاه"},
    {"SettingNetworthBtn", "ارزش خالص"},
    {"SettingShelfBtn", "مهره‌ها"},
    {"SettingDailyRewardBtn", "جایزه روزانه"},
    {"SettingMapBtn", "نقشه"},
    {"SettingReportBtn", "حمله‌ها"},
    {"SettingSoundBtn", "صدا"},
    {"SettingSurveyBtn", "نظرسنجی"},
    {"SettingSupportBtn", "پشتیبانی"},
    {"SettingSignUpBtn", "ثبت نام"},
    {"SettingCreatorsBtn", "سازندگان"},
    {"SettingVoucherBtn", "کد هدیه"},
};

// Creates centred text that is fitted to its box: `size` is the upper limit and 14 the lower one,
// so `size` should not go below 14. The callers here pass 24 to 48.
ui::Text* Label(engine::GameObject* parent, const char* name, const std::string& value, int size,
                Vector2 box) {
  ui::Text* text = ui::CreateText(parent, name, value, size, ui::WidgetColors::kText, box);
  text->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  text->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  text->style.edit().bestFit = true;
  text->style.edit().minSize = 14;
  text->style.edit().maxSize = size;
  return text;
}

// Makes only the object, its component and its id. Each builder adds the visible part itself,
// through BuildPanelFrame or, for the stop overlay, a canvas of its own.
template <typename T>
T* PanelObject(engine::Scene& scene, engine::GameObject* panels, const char* name, const char* id) {
  auto* panel = scene.CreateGameObject(name, &panels->transform())->AddComponent<T>();
  panel->PanelId = id;
  return panel;
}

// Builds one menu button with its icon, caption and red dot, and records them in a
// SettingItemModel on the button's own object. It attaches no click handler; the caller does that
// once the item is in the panel's array.
SettingItemModel* BuildItem(engine::GameObject* card, const ItemLook& look, Vector2 at) {
  ui::Button* button = ui::CreateButton(card, look.name, "", {220, 170}, kItem);
  ui::OffsetFromParent(button, at);
  auto* item = button->gameObject().AddComponent<SettingItemModel>();
  item->ItemObject = &button->gameObject();
  item->ItemBtn = button;
  item->ItemIcon = ui::CreateImage(&button->gameObject(), "ItemIcon", Color::White(), {60, 60});
  item->ItemIcon->sprite = ui::CircleSprite(64);
  // The icon lies over the button, so it is kept out of hit testing and a tap on it still reaches
  // the button. The dot below gets the same treatment.
  item->ItemIcon->raycastTarget = false;
  ui::OffsetFromParent(item->ItemIcon, {0, -35});
  item->ItemName = Label(&button->gameObject(), "ItemName", look.label, 30, {200, 50});
  ui::OffsetFromParent(item->ItemName, {0, 45});
  ui::Image* dot = ui::CreateImage(&button->gameObject(), "NotifObject", kNotif, {30, 30});
  dot->sprite = ui::CircleSprite(48);
  dot->raycastTarget = false;
  // Tucks the dot into the upper right corner: the button reaches 110 to the right and 85 up from
  // its centre, and the dot's radius is 15, so 95 + 15 and 70 + 15 just touch both edges.
  ui::OffsetFromParent(dot, {95, -70});
  item->NotifObject = &dot->gameObject();
  // Items start without a dot; SettingPanelScript::NotifItemActivation switches it later.
  item->NotifObject->SetActive(false);
  return item;
}

// Offsets are measured from the card's centre with y growing downwards, so on this 1320-high card
// the player row sits near -540 and the version label at 560. Name and XP are placeholders until
// the panel's Start fills them.
SettingPanelScript* BuildSettingPanel(engine::Scene& scene, engine::GameObject* panels) {
  auto* panel = PanelObject<SettingPanelScript>(scene, panels, "SettingPanelScript", "Setting");
  PanelFrame frame = BuildPanelFrame(*panel, {980, 1320});
  // The player: picture, name and XP at the top (the picture opens the profile).
  ui::Button* avatar = ui::CreateButton(frame.card, "SettingProfileBtn", "", {150, 150}, kGrey);
  // The button's own image doubles as the player's picture: it gets the round sprite here and is
  // handed to the panel as avatarImage below, so the picture itself is what takes the tap.
  avatar->GetComponent<ui::Image>()->sprite = ui::CircleSprite(96);
  ui::OffsetFromParent(avatar, {340, -540});
  panel->avatarImage = avatar->GetComponent<ui::Image>();
  panel->userName = Label(frame.card, "userName", "", 44, {500, 70});
  ui::OffsetFromParent(panel->userName, {20, -570});
  panel->userXpTxt = Label(frame.card, "userXpTxt", "0", 36, {500, 60});
  ui::OffsetFromParent(panel->userXpTxt, {20, -500});
  avatar->onClick.AddListener([panel] { panel->ShowProfile(); });
  // Three items a row, from the right as the game reads.
  for (int i = 0; i < kSettingMenuItemCount; ++i) {
    // The column i % 3 runs leftwards from x = 240 and the row i / 3 runs down from y = -300. Item
    // 0 lands at (240, -300), item 5 at (-240, -100) and item 11 at (-240, 300). The division must
    // stay an integer one, or the items of a row would step downwards. Steps of 240 and 200 leave
    // gaps of 20 and 30 between the 220 by 170 buttons.
    const Vector2 at{240.0f - 240.0f * float(i % 3), -300.0f + 200.0f * float(i / 3)};
    panel->SettingItems[std::size_t(i)] = BuildItem(frame.card, kItems[i], at);
  }
  // Finds the item by its enum value and uses it without a null check, so the loop above must have
  // filled the array first. The handler copies `action`, because bind's parameter is gone by the
  // time of a tap.
  auto bind = [panel](SettingMenuItemType type, void (SettingPanelScript::*action)()) {
    panel->Item(type)->ItemBtn->onClick.AddListener([panel, action] { (panel->*action)(); });
  };
  using T = SettingMenuItemType;
  bind(T::Shop, &SettingPanelScript::ShowShop);
  bind(T::Networth, &SettingPanelScript::ShowLevelupScene);
  bind(T::Shelf, &SettingPanelScript::ShelfPanel);
  bind(T::DailyReward, &SettingPanelScript::ShowDailyReward);
  bind(T::Map, &SettingPanelScript::ShowMap);
  bind(T::Report, &SettingPanelScript::ShowReportPage);
  bind(T::Sound, &SettingPanelScript::ToggleGameSound);
  bind(T::ConnectSupport, &SettingPanelScript::OpenConnectPanel);
  bind(T::SignUp, &SettingPanelScript::ShowSignupPanel);
  bind(T::creators, &SettingPanelScript::ShowCreatorsPanel);
  // The voucher panel may be assigned after this binding, since ShowVoucherCodePanel reads the
  // pointer at the tap and does nothing while it is null.
  bind(T::Voucher, &SettingPanelScript::ShowVoucherCodePanel);
  // The survey item waits for the survey, which shows it when it is offered.
  panel->Item(T::Survey)->ItemObject->SetActive(false);
  // Created empty because the version is not known yet; BuildSettingPanels assigns appVersion
  // afterwards and SetVersion writes it here.
  panel->versionTxt = Label(frame.card, "versionTxt", "", 30, {400, 50});
  ui::OffsetFromParent(panel->versionTxt, {0, 560});
  ui::Button* close = ui::CreateButton(frame.card, "SettingCloseBtn", "بستن", {300, 100}, kRed);
  ui::OffsetFromParent(close, {0, 470});
  close->onClick.AddListener([panel] { panel->ClosePanel(); });
  panel->BlackBgButton->onClick.AddListener([panel] { panel->ClosePanel(); });
  return panel;
}

// Builds the support popup from a table of object name, caption and method, one button for each
// row. It has no close button of its own, so the background button carries the closing.
ConnectSupport* BuildConnectSupport(engine::Scene& scene, engine::GameObject* panels) {
  auto* panel = PanelObject<ConnectSupport>(scene, panels, "ConnectSupport", "ConnectSupport");
  PanelFrame frame = BuildPanelFrame(*panel, {860, 620});
  ui::OffsetFromParent(Label(frame.card, "Title", "ارتباط با ما", 44, {700, 80}), {0, -220});
  struct Link {
    const char* name;
    const char* label;
    void (ConnectSupport::*open)();
  };
  const Link links[] = {{"TelegramBtn", "تلگرام", &ConnectSupport::OpenTelegram},
                        {"EtaBtn", "ایتا", &ConnectSupport::OpenEta},
                        {"SelvaneBtn", "پشتیبانی", &ConnectSupport::OpenSelvaneSupport}};
  // The buttons' centres fall at -90, 40 and 170. A fourth would sit at 300 and reach down to 350,
  // past the card's lower edge at 310, so another link needs a taller card.
  float y = -90;
  for (const Link& link : links) {
    ui::Button* button = ui::CreateButton(frame.card, link.name, link.label, {500, 100}, kGreen);
    ui::OffsetFromParent(button, {0, y});
    // Copies the method pointer out of the table: `links` is a local array, and a reference into
    // it would dangle once the builder returns.
    button->onClick.AddListener([panel, open = link.open] { (panel->*open)(); });
    y += 130;
  }
  panel->BlackBgButton->onClick.AddListener([panel] { panel->ClosePanel(); });
  return panel;
}

// Builds the credits popup: a title, a scrolling list of lines and a close button. The rows get no
// offsets here, so their placement is left to the scroll view's content.
CreatorsPanel* BuildCreatorsPanel(engine::Scene& scene, engine::GameObject* panels) {
  auto* panel = PanelObject<CreatorsPanel>(scene, panels, "CreatorsPanel", "Creators");
  PanelFrame frame = BuildPanelFrame(*panel, {860, 1100});
  ui::OffsetFromParent(Label(frame.card, "Title", "سازندگان", 48, {700, 80}), {0, -470});
  panel->scrollRect = ui::CreateScrollView(frame.card, "CreatorsScroll", {760, 780});
  ui::OffsetFromParent(panel->scrollRect, {0, 0});
  const char* lines[] = {"طراحی بازی",   "برنامه‌نویسی",
                         "هنر و گرافیک", "صدا و موسیقی",
                         "تست و کیفیت",  "پشتیبانی",
                         "بازاریابی",    "با سپاس از بازیکنان"};
  // The eight lines are added twice, giving sixteen rows of 90, or 1440 units before any spacing,
  // in a view 780 high; a single round would come to 720 and could fit without scrolling.
  for (int round = 0; round < 2; ++round)
    for (const char* line : lines)
      Label(&panel->scrollRect->content->gameObject(), "CreditLine", line, 40, {700, 90});
  ui::Button* close = ui::CreateButton(frame.card, "CreatorsCloseBtn", "بستن", {300, 100}, kRed);
  ui::OffsetFromParent(close, {0, 470});
  close->onClick.AddListener([panel] { panel->ClosePanel(); });
  panel->BlackBgButton->onClick.AddListener([panel] { panel->ClosePanel(); });
  return panel;
}

// Builds only the look of the review prompt. The three answer buttons are handed over through the
// panel's fields with no click handlers attached, and the background button is not bound to
// ClosePanel here as it is in the other popups.
InAppReviewPanel* BuildInAppReviewPanel(engine::Scene& scene, engine::GameObject* panels) {
  auto* panel = PanelObject<InAppReviewPanel>(scene, panels, "InAppReviewPanel", "InAppReview");
  PanelFrame frame = BuildPanelFrame(*panel, {860, 620});
  ui::OffsetFromParent(Label(frame.card, "Question", InAppReviewPanel::kQuestion, 44, {760, 200}),
                       {0, -140});
  panel->BtnOk = ui::CreateButton(frame.card, "ReviewOkBtn", "امتیاز میدم", {500, 100}, kGreen);
  ui::OffsetFromParent(panel->BtnOk, {0, 30});
  panel->BtnLater = ui::CreateButton(frame.card, "ReviewLaterBtn", "بعدا", {240, 90}, kGrey);
  // The two smaller answers share a row: at x = 130 and -130 with a width of 240 each, they leave
  // a gap of 20 between them.
  ui::OffsetFromParent(panel->BtnLater, {130, 170});
  panel->BtnNever = ui::CreateButton(frame.card, "ReviewNeverBtn", "هرگز", {240, 90}, kRed);
  ui::OffsetFromParent(panel->BtnNever, {-130, 170});
  return panel;
}

// Builds the pawn popup with empty texts and a grey circle for the picture;
// PawnInfoPanelView::SetPanelPawnInfo puts a pawn's data in and then opens it.
PawnInfoPanelView* BuildPawnInfoPanel(engine::Scene& scene, engine::GameObject* panels) {
  auto* panel = PanelObject<PawnInfoPanelView>(scene, panels, "PawnInfoPanelView", "PawnInfo");
  // It opens over the panel that offers the pawn (the daily reward, the
  // album, the friends) and must neither close it nor take its place in the
  // popup queue: closing it returns to that panel.
  panel->ExcludeFromPanelManagerActiveList = true;
  PanelFrame frame = BuildPanelFrame(*panel, {820, 760});
  panel->pawnImage = ui::CreateImage(frame.card, "pawnImage", kGrey, {220, 220});
  panel->pawnImage->sprite = ui::CircleSprite(96);
  ui::OffsetFromParent(panel->pawnImage, {0, -200});
  panel->pawnNameText = Label(frame.card, "pawnNameText", "", 48, {700, 80});
  ui::OffsetFromParent(panel->pawnNameText, {0, -20});
  panel->pawnDescriptionText = Label(frame.card, "pawnDescriptionText", "", 34, {700, 200});
  ui::OffsetFromParent(panel->pawnDescriptionText, {0, 130});
  ui::Button* close = ui::CreateButton(frame.card, "PawnInfoCloseBtn", "باشه", {300, 100}, kGreen);
  ui::OffsetFromParent(close, {0, 300});
  close->onClick.AddListener([panel] { panel->ClosePanel(); });
  panel->BlackBgButton->onClick.AddListener([panel] { panel->ClosePanel(); });
  return panel;
}

// The auto-roll stop overlay: a clear cover over the board that takes every
// tap on it and the red stop button under the roll button; the HUD above it
// stays usable.
StopActionsManager* BuildStopActionsManager(engine::Scene& scene, engine::GameObject* panels) {
  auto* panel = PanelObject<StopActionsManager>(scene, panels, "StopActionsManager", "StopActions");
  panel->Behavior = PanelBehavior::StayOpen;
  panel->ExcludeFromPanelManagerActiveList = true;
  // The visible part is made by hand instead of with BuildPanelFrame, because it has no card: it
  // covers the whole screen and needs a canvas with its own sort order.
  engine::GameObject* root = ui::CreateUiObject(&panel->gameObject(), "PanelObject", {0, 0});
  root->GetComponent<ui::RectTransform>()->Stretch();
  panel->PanelCanvas = root->AddComponent<ui::Canvas>();
  panel->PanelCanvas->sortOrder = StopActionsManager::kOverlaySortOrder;
  // Alpha 0 makes the cover invisible, yet it has to exist as an image to be hit by taps. Its zero
  // size does not matter, since it is stretched over the root next.
  ui::Image* cover = ui::CreateImage(root, "StopActionsOverlay", Color{0, 0, 0, 0}, {0, 0});
  cover->GetComponent<ui::RectTransform>()->Stretch();
  auto* tap = cover->gameObject().AddComponent<ui::Button>();
  // Without this, the button's pressed and disabled looks could act on the cover, which must stay
  // clear.
  tap->transition = ui::Selectable::Transition::None;
  tap->SetTargetGraphic(cover);
  tap->onClick.AddListener([panel] { panel->ResumeAllActions(); });
  ui::Button* stop = ui::CreateButton(root, "StopAutoRoll", "توقف", {300, 110}, kRed);
  ui::PlaceOnCanvas(&stop->gameObject(), {540, 1830});
  // The button does the same as the cover, so a tap that misses it still resumes the game.
  stop->onClick.AddListener([panel] { panel->ResumeAllActions(); });
  panel->PanelObject = root;
  // Only the visible child is switched off; the object that carries the StopActionsManager
  // component is left active.
  root->SetActive(false);
  return panel;
}

// The sky behind the board: a strip of two identical turns, each a band of
// night sky with a few clouds, moved by the sky's rotation.
SkyboxMovment* BuildSky(engine::Scene& scene) {
  // One turn's width sizes the strip, places the second copy and becomes turnWidth below. These
  // must agree, or the sky would jump each time the rotation wraps.
  constexpr float kTurn = 1080;
  constexpr Color kSky{24, 34, 52, 255};
  constexpr Color kCloud{38, 52, 78, 255};
  engine::GameObject* root = scene.CreateGameObject("SkyboxMovment");
  root->AddComponent<ui::RectTransform>()->Stretch();
  auto* canvas = root->AddComponent<ui::Canvas>();
  canvas->sortOrder = -1;
  // SkyboxMovment::Update compares each move with this canvas' side slack to decide whether the UI
  // has to be marked as changed.
  canvas->measuresSideSlack = true;
  auto* sky = root->AddComponent<SkyboxMovment>();
  sky->canvas = canvas;
  engine::GameObject* strip = ui::CreateUiObject(root, "SkyStrip", {2 * kTurn, 1920});
  auto* rect = strip->GetComponent<ui::RectTransform>();
  // Pins the strip to the left edge over the full height. With the pivot on its left side,
  // anchoredPosition.x is the position of the strip's left edge, which is what OffsetFor computes.
  // A sizeDelta height of 0 then means exactly the parent's height, replacing the 1920 given at
  // creation.
  rect->SetAnchors({0, 0}, {0, 1});
  rect->pivot = {0, 0.5f};
  rect->sizeDelta = {2 * kTurn, 0};
  const Vector2 clouds[] = {{140, 260}, {460, 520}, {820, 180}, {300, 900}, {700, 1180}};
  // Both copies use the same cloud list and must stay identical. At 90 degrees the strip stands at
  // -270, so a 1080-wide view shows 270 to 1080 of the first copy followed by 0 to 270 of the
  // second. Near 360 degrees the second copy almost fills the view, which matches the first copy
  // at 0.
  for (int copy = 0; copy < 2; ++copy) {
    ui::Image* band = ui::CreateImage(strip, "SkyTurn", kSky, {kTurn, 1920});
    band->raycastTarget = false;
    auto* bandRect = band->GetComponent<ui::RectTransform>();
    bandRect->SetAnchors({0, 0}, {0, 1});
    bandRect->pivot = {0, 0.5f};
    bandRect->sizeDelta = {kTurn, 0};
    bandRect->anchoredPosition = {float(copy) * kTurn, 0};
    for (Vector2 at : clouds) {
      ui::Image* cloud = ui::CreateImage(&band->gameObject(), "SkyCloud", kCloud, {260, 110});
      cloud->sprite = ui::RoundedSprite(48);
      cloud->type = engine::SpriteMode::Sliced;
      cloud->raycastTarget = false;
      auto* cloudRect = cloud->GetComponent<ui::RectTransform>();
      // Both anchors sit on the band's corner, so the positions in `clouds` count from there and
      // do not shift when the band's height follows the screen.
      cloudRect->SetAnchors({0, 0}, {0, 0});
      cloudRect->anchoredPosition = at;
    }
  }
  sky->sky = rect;
  sky->turnWidth = kTurn;
  return sky;
}

}  // namespace

// The hub's topMenu must be set before this runs: the menu takes it for the notification dot, and
// its button gets the click handler and is listed with the stop overlay. Without it the panels are
// still built, but nothing here opens the menu.
void BuildSettingPanels(GameplaySceneBuild& build, UiManager& hub, engine::GameObject* panels) {
  engine::Scene& scene = build.scene;
  const ProcessServices& services = build.process;
  hub.connectSupport = BuildConnectSupport(scene, panels);
  hub.connectSupport->appStore = services.appStore;
  hub.creatorPanel = BuildCreatorsPanel(scene, panels);
  hub.inAppReviewPanel = BuildInAppReviewPanel(scene, panels);
  hub.inAppReviewPanel->appStore = services.appStore;
  hub.pawnInfoPanelView = BuildPawnInfoPanel(scene, panels);
  BuildSky(scene);
  SettingPanelScript* settings = BuildSettingPanel(scene, panels);
  settings->topMenu = hub.topMenu;
  settings->connectSupport = hub.connectSupport;
  settings->creatorPanel = hub.creatorPanel;
  // Has to happen before the panel's Start, which writes the version once. Without device info the
  // label stays empty.
  if (services.device) settings->appVersion = services.device->AppVersion();
  hub.settingPanelScript = settings;
  StopActionsManager* stop = BuildStopActionsManager(scene, panels);
  // The menu waits for the end of auto-roll (it is refused while the dice move).
  if (hub.topMenu && hub.topMenu->MenuBtn) stop->disableButtons.push_back(hub.topMenu->MenuBtn);
  hub.slots.stopActions = stop;
  if (hub.topMenu && hub.topMenu->MenuBtn)
    hub.topMenu->MenuBtn->onClick.AddListener([settings] { settings->ClickOnIcon(); });
}

// Stores the prompt first, then equips the version label once. A label that already has a button
// is left alone, so a second call only replaces the prompt; adding another listener would count
// every tap twice.
void AddSettingTesterEntry(SettingPanelScript& settings, BasePanel* passwordPanel,
                           platform::DeviceInfo* device) {
  settings.passwordPanel = passwordPanel;
  if (settings.versionTxt == nullptr ||
      settings.versionTxt->gameObject().GetComponent<ui::Button>() != nullptr)
    return;
  // The identifier goes on the version label's parent, the menu's card, so that both share one
  // origin. A label without a parent still becomes tappable but gets no identifier line.
  engine::GameObject* card =
      settings.versionTxt->gameObject().transform().parent()
          ? &settings.versionTxt->gameObject().transform().parent()->gameObject()
          : nullptr;
  if (card != nullptr) {
    ui::Text* id = Label(card, "txtDeviceId", "", 24, {800, 40});
    // The version label ends at 585 and this one spans 590 to 630, still inside the card's lower
    // edge at 660.
    ui::OffsetFromParent(id, {0, 610});
    id->gameObject().AddComponent<DeviceIdentifierScript>()->device = device;
  }
  auto* tap = settings.versionTxt->gameObject().AddComponent<ui::Button>();
  tap->transition = ui::Selectable::Transition::None;
  tap->SetTargetGraphic(settings.versionTxt);
  // The label itself is what the button listens on, so it has to take part in hit testing.
  settings.versionTxt->raycastTarget = true;
  // Captures the panel by reference, so the panel must live as long as this listener.
  tap->onClick.AddListener([&settings] { settings.ClickOnVersion(); });
}

}  // namespace game

/*
 * Creates the splash scene's objects in code and joins them with plain pointers and callbacks. One
 * driver object carries the splash, device-settings, content, log and sign-up components, while
 * the screen and the panels hang from two separate root objects. Process services and the shared
 * DataManager are handed to the components that need them. The wiring has to be in place before
 * SplashScript::Start, which takes a null pointer as an absent part: without an update panel, for
 * instance, the version step completes at once. Callbacks capture raw pointers, so the captured
 * components must live as long as the buttons and panels that call them.
 */
#include "game/backend/Startup/SplashSceneBuild.h"

#include "engine/app/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/backend/Server/SignUp/SignUpController.h"
#include "game/backend/Server/SignUp/SignUpPanelBuild.h"
#include "game/backend/Server/SignUp/SignUpView.h"
#include "game/backend/Startup/AddressableManager.h"
#include "game/backend/Startup/SplashScript.h"
#include "game/backend/Startup/StartupSystemManager.h"
#include "game/backend/Startup/UpdatePanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/ProcessServices.h"
#include "game/ui/DevTools/FPSDisplay.h"
#include "game/ui/DevTools/SplashLogManager.h"
#include "game/ui/Panels/PanelLook.h"
#include "platform/fs/AppPaths.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

namespace {

// The screen's palette. kFill colours both the progress bar and the spinner; kGreen marks the
// leading choice of a pair (update, sign up) and kGrey the other buttons.
constexpr Color kBackground{26, 35, 126, 255};
constexpr Color kTrack{55, 71, 79, 255};
constexpr Color kFill{255, 193, 7, 255};
constexpr Color kGreen{46, 125, 50, 255};
constexpr Color kGrey{84, 110, 122, 255};

// Gives the splash's large buttons one size and places each by an offset from its parent. Two
// buttons at x 190 and -190 have centres 380 apart, so with a width of 360 they keep a gap of 20;
// a wider button needs larger offsets.
ui::Button* CardButton(engine::GameObject* card, const char* name, const char* label,
                       Vector2 offset, Color color) {
  ui::Button* button = ui::CreateButton(card, name, label, {360, 110}, color);
  ui::OffsetFromParent(button, offset);
  return button;
}

// Builds the version panel together with the license panel it refers to. The update, later and
// license buttons are only handed to the panel as pointers here; the listeners added below belong
// to the license panel's own ways of closing.
UpdatePanel* BuildUpdatePanel(engine::Scene& scene, engine::GameObject* panels,
                              const ProcessServices& services) {
  auto* panel =
      scene.CreateGameObject("UpdatePanel", &panels->transform())->AddComponent<UpdatePanel>();
  panel->PanelId = "Update";
  PanelFrame frame = BuildPanelFrame(*panel, {900, 720});
  // Offsets grow downwards: the title sits at -250, the text at -90, the button pair at 110 and
  // the license button at 260, all within the card's height of 720.
  ui::OffsetFromParent(CenteredLabel(frame.card, "Title", UpdatePanel::kTitle, 50, {800, 90}),
                       {0, -250});
  ui::Text* description = ui::CreateText(frame.card, "Description", UpdatePanel::kDescription, 38,
                                         ui::WidgetColors::kText, {780, 200});
  description->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  description->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  ui::OffsetFromParent(description, {0, -90});
  panel->updateBtn =
      CardButton(frame.card, "BtnUpdate", "به‌روزرسانی", {190, 110}, kGreen);
  panel->laterBtn = CardButton(frame.card, "BtnLater", "بعدا", {-190, 110}, kGrey);
  panel->laterBtnGO = &panel->laterBtn->gameObject();
  panel->licenseBtn = CardButton(frame.card, "BtnLicense", "قوانین", {0, 260}, kGrey);

  // A sibling of the update panel under the same parent, not its child, so it opens and closes on
  // its own and leaves the update panel's state alone.
  auto* license =
      scene.CreateGameObject("LicensePanel", &panels->transform())->AddComponent<BasePanel>();
  license->PanelId = "License";
  PanelFrame licenseFrame = BuildPanelFrame(*license, {860, 900});
  ui::Text* terms =
      ui::CreateText(licenseFrame.card, "Terms", "استفاده از بازی به معنای پذیرش قوانین آن است.",
                     36, ui::WidgetColors::kText, {760, 600});
  terms->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  ui::Button* close = CardButton(licenseFrame.card, "BtnLicenseClose", "بستن", {0, 340}, kGrey);
  close->onClick.AddListener([license] { license->ClosePanel(); });
  license->BlackBgButton->onClick.AddListener([license] { license->ClosePanel(); });
  panel->licensePanelScript = license;

  // The panel uses these for the version check, which SplashScript::Start sets off, so they must
  // be assigned before the scene starts.
  panel->http = services.http;
  panel->endpoints = services.endpoints;
  panel->device = services.device;
  panel->appStore = services.appStore;
  panel->data = DataManager::Instance();
  return panel;
}

// Builds a plain notice panel whose open and close callbacks pause and resume the splash. Both the
// button and the dark background close it through ClosePanel, so either way the splash gets its
// OnClose.
BasePanel* BuildSupportPanel(engine::Scene& scene, engine::GameObject* panels,
                             SplashScript* splash) {
  auto* panel =
      scene.CreateGameObject("SupportPanel", &panels->transform())->AddComponent<BasePanel>();
  panel->PanelId = "Support";
  PanelFrame frame = BuildPanelFrame(*panel, {860, 520});
  ui::Text* text = ui::CreateText(frame.card, "SupportText", "برای پشتیبانی با ما در تماس باشید.",
                                  40, ui::WidgetColors::kText, {760, 200});
  text->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  ui::OffsetFromParent(text, {0, -80});
  ui::Button* close = CardButton(frame.card, "BtnSupportClose", "بستن", {0, 150}, kGrey);
  close->onClick.AddListener([panel] { panel->ClosePanel(); });
  panel->BlackBgButton->onClick.AddListener([panel] { panel->ClosePanel(); });
  // The open support panel holds the splash.
  panel->OnOpen = [splash] { splash->StopAllActions(); };
  // Has to stay paired with OnOpen: StopAllActions sets a flag that keeps GotoNextScene from
  // loading a scene, and ResumeActions is what clears it.
  panel->OnClose = [splash] { splash->ResumeActions(); };
  return panel;
}

}  // namespace

SplashSceneParts BuildSplashScene(engine::Scene& scene, const ProcessServices& services,
                                  const std::string& gameplayScene) {
  SplashSceneParts parts;
  engine::GameObject* root = scene.CreateGameObject("Splash");
  root->AddComponent<ui::RectTransform>()->Stretch();
  root->AddComponent<ui::Canvas>()->sortOrder = 0;
  ui::Image* background = ui::CreateImage(root, "Background", kBackground, {0, 0});
  background->GetComponent<ui::RectTransform>()->Stretch();
  // Decoration takes no touches, here and on the bar's images below, so it cannot catch a press
  // meant for a button.
  background->raycastTarget = false;
  ui::PlaceOnCanvas(&CenteredLabel(root, "Title", "شهرساز", 120, {900, 200})->gameObject(),
                    {540, 700});

  engine::GameObject* bar = ui::CreateUiObject(root, "FillBar", {800, 60});
  ui::PlaceOnCanvas(bar, {540, 1500});
  ui::Image* track = ui::CreatePanel(bar, "Track", {800, 60}, kTrack, 30);
  track->raycastTarget = false;
  // The fill is 20 narrower and 16 lower than its track, which leaves a rim of 10 at the sides and
  // 8 above and below when centred.
  ui::Image* fill = ui::CreateImage(bar, "Fill", kFill, {780, 44});
  fill->raycastTarget = false;
  fill->type = engine::SpriteMode::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->fillOrigin = engine::FillOrigin::Right;  // right to left, as the text reads
  // Matches the "0%" label and the splash's starting progress of 0. SplashScript redraws the bar
  // only once its progress routine moves, so both start values must be set here.
  fill->fillAmount = 0;
  ui::Text* percent = CenteredLabel(bar, "FillBarText", "0%", 40, {300, 60});
  ui::OffsetFromParent(percent, {0, 80});

  engine::GameObject* waiting = ui::CreateUiObject(root, "WaitingIcon", {90, 90});
  ui::PlaceOnCanvas(waiting, {540, 1380});
  RoundImage(waiting, "Spinner", kFill, 80);

  // Each panel draws on a canvas of its own, above the screen.
  engine::GameObject* panels = scene.CreateGameObject("Panels");

  auto* driver = scene.CreateGameObject("SplashScript");
  parts.splash = driver->AddComponent<SplashScript>();
  SplashScript* splash = parts.splash;
  // Kept as a name: the splash asks the scene manager for it when it leaves, unless the trailer
  // scene is chosen.
  splash->GamePlayScene = gameplayScene;
  splash->data = DataManager::Instance();
  splash->serverTime = services.serverTime;
  splash->endpoints = services.endpoints;
  // SetWaitingIconState shows and hides these two objects together, so whatever belongs to the
  // loading display should sit under one of them.
  splash->waitingObject = waiting;
  splash->fillBarObject = bar;
  splash->fillBarImage = fill;
  splash->fillBarText = percent;

  auto* startup = driver->AddComponent<StartupSystemManager>();
  startup->device = services.device;
  // Without a running engine the screen pointer keeps its default.
  if (engine::Engine* running = engine::Engine::Current()) startup->screen = running->screen();
  splash->startupSystemManager = startup;

  parts.addressableManager = driver->AddComponent<AddressableManager>();
  parts.addressableManager->content = services.content;
  parts.addressableManager->data = DataManager::Instance();
  parts.addressableManager->device = services.device;
  // This link lets the content instance report its steps back to the splash; the pointer set on
  // the next line lets the splash start those loads once the version check ends.
  parts.addressableManager->splashScript = splash;
  splash->addressableManager = parts.addressableManager;

  parts.updatePanel = BuildUpdatePanel(scene, panels, services);
  parts.updatePanel->splashScript = splash;
  splash->updatePanelScript = parts.updatePanel;

  // The testers' console and frame-rate read-out (a tester build only).
  auto* logs = driver->AddComponent<SplashLogManager>();
  logs->data = DataManager::Instance();
  if (services.paths != nullptr) logs->dataFolder = services.paths->dataDir.string();
  if (services.testerTools != nullptr) logs->Pattern = services.testerTools->pattern;
  // Runs from SplashScript::Start, not now, so the pattern and the stored preference are read at
  // that moment. The frame-rate display is turned on only with a non-empty pattern, a DataManager
  // and a non-zero preference; otherwise Apply receives false.
  splash->setupLogManager = [logs] {
    logs->SetupLogManager();
    FPSDisplay::Apply(logs->engine(),
                      !logs->Pattern.empty() && logs->data != nullptr &&
                          logs->data->Prefs().GetInt(FPSDisplay::kFpsCounterActiveKey, 0) != 0);
  };
  parts.splashLogManager = logs;

  ui::Button* support = ui::CreateButton(root, "SupportBtn", "پشتیبانی", {260, 100}, kGrey);
  ui::PlaceOnCanvas(&support->gameObject(), {900, 1820});
  parts.supportPanel = BuildSupportPanel(scene, panels, splash);
  // Copies the panel pointer out of parts, since parts is a local that no longer exists when the
  // button is pressed.
  support->onClick.AddListener([panel = parts.supportPanel] { panel->OpenPanel(); });
  logs->BuildPatternButton(root);

  // The first-run choice between sign-up and guest play, hidden until the
  // loading steps are done.
  SignUpView* signUp = BuildSignUpPanel(scene, panels);
  // The two choice buttons take the place of the loading display: this one shares y 1380 with the
  // waiting icon, and the guest button at 1520 overlaps the bar at 1500. The choice and the
  // loading display should therefore not be visible together.
  signUp->splashSignUpBtn =
      CardButton(root, "SplashSignUpBtn", "ثبت نام با شماره موبایل", {0, 0}, kGreen);
  ui::PlaceOnCanvas(&signUp->splashSignUpBtn->gameObject(), {540, 1380});
  signUp->splashGuestBtn = CardButton(root, "SplashGuestBtn", "ورود مهمان", {0, 0}, kGrey);
  ui::PlaceOnCanvas(&signUp->splashGuestBtn->gameObject(), {540, 1520});
  signUp->SetSplashChoiceShown(false);
  parts.signUp = driver->AddComponent<SignUpController>();
  parts.signUp->_view = signUp;
  parts.signUp->splashScript = splash;
  parts.signUp->UseProcessServices(services);
  // May run more than once, because ResumeActions calls the gate again when the support panel
  // closes after the loading steps are done.
  splash->signUpGate = [controller = parts.signUp] { controller->SetSignUpButton(); };
  return parts;
}

}  // namespace game

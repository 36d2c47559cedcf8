/*
 * Creates the tester panel, an access-code prompt and the settings-menu entry that leads to the
 * prompt, but only when the process carries tester tools. Small helpers make the buttons, fields
 * and switches, place them and attach their callbacks; the panel's script keeps pointers to the
 * controls it works with later. A matching code closes the prompt and opens the panel, whose
 * controls then call straight into the script or the XP manager. The hub's managers are read once
 * during the build, so they have to be set before it runs.
 */
#include "game/rewards/TesterPanel/TesterPanelBuild.h"

#include <functional>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widgets.h"
#include "game/core/Features/Reward/IXpManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/core/ProcessServices.h"
#include "game/core/config/ConfigAssets.h"
#include "game/rewards/TesterPanel/TestSplashScript.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Panels/BasePanel.h"
#include "game/ui/Panels/PanelLoadManager.h"
#include "game/ui/Panels/PanelLook.h"
#include "game/ui/Settings/SettingPanelBuild.h"
#include "game/ui/Settings/SettingPanelScript.h"

namespace game {

namespace ui = engine::ui;
using engine::Vector2;

namespace {

constexpr engine::Color kTester{96, 125, 139, 255};
constexpr engine::Color kDanger{198, 40, 40, 255};

// Creates the button, offsets it from its parent and moves the callback into its click event. Raw
// pointers captured by a callback are not kept alive by it, so the objects behind them must exist
// for as long as the button can be tapped. Without a size and colour the button is 300 by 80 in
// the tester grey; red is passed for the wipe and close buttons.
ui::Button* Button(engine::GameObject* parent, const char* name, const std::string& label,
                   Vector2 at, std::function<void()> action, Vector2 size = {300, 80},
                   engine::Color color = kTester) {
  ui::Button* button = ui::CreateButton(parent, name, label, size, color);
  ui::OffsetFromParent(button, at);
  button->onClick.AddListener(std::move(action));
  return button;
}

// Same pattern as Button, but the callback hangs on the end of an edit, so the script gets the
// finished text and not each partial number while it is typed.
ui::InputField* Field(engine::GameObject* parent, const char* name, const std::string& hint,
                      Vector2 at, std::function<void(const std::string&)> changed,
                      Vector2 size = {360, 80}) {
  ui::InputField* field = ui::CreateInputField(parent, name, hint, size);
  ui::OffsetFromParent(field, at);
  field->onEndEdit.AddListener(std::move(changed));
  return field;
}

// The size is fixed because the switches are laid out in pairs: at x 250 and -250 they stand 500
// apart, and at 440 wide that leaves 60 between them.
ui::Toggle* Switch(engine::GameObject* parent, const char* name, const std::string& label,
                   Vector2 at, std::function<void(bool)> changed) {
  ui::Toggle* toggle = ui::CreateToggle(parent, name, label, {440, 70});
  ui::OffsetFromParent(toggle, at);
  toggle->onValueChanged.AddListener(std::move(changed));
  return toggle;
}

// Fills the card from the first row to the last and stores the inputs, switches and texts in the
// script's fields. The callbacks capture p and read its state when they run, not when they are
// built. xp may be null.
void BuildControls(TestSplashScript* p, engine::GameObject* card, IXpManager* xp) {
  float y = -780;
  // Captures y by reference, so each call moves the controls created after it one row on. The
  // title sits at -780, the city row at -685, the money row at -590. Adding or removing a row
  // shifts everything below it, and the card's height of 1700 has to keep room for the last row at
  // 740.
  auto row = [&y] { return y += 95; };
  ui::Text* title =
      ui::CreateText(card, "Title", "پنل تستر", 48, ui::WidgetColors::kText, {600, 80});
  title->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  ui::OffsetFromParent(title, {0, y});

  row();
  // The current index is read at the tap. At index 0 this asks for -1, so ChooseCity has to deal
  // with values outside the list at both ends.
  Button(card, "BtnTesterCityPrev", "<", {-300, y}, [p] { p->ChooseCity(p->cityIndex - 1); },
         {120, 80});
  // Created empty; the script holds the pointer and supplies the city's name.
  p->cityText = ui::CreateText(card, "TesterCity", "", 40, ui::WidgetColors::kText, {420, 80});
  p->cityText->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  ui::OffsetFromParent(p->cityText, {0, y});
  Button(card, "BtnTesterCityNext", ">", {300, y}, [p] { p->ChooseCity(p->cityIndex + 1); },
         {120, 80});

  row();
  // Money, dice and XP share one row layout: a field whose finished text goes to the script, and
  // Max and Min buttons that call the script directly.
  p->moneyInput = Field(card, "TesterMoneyInput", "پول", {200, y},
                        [p](const std::string& s) { p->MoneyValueChanges(s); });
  Button(card, "BtnTesterMaxMoney", "Max", {-130, y}, [p] { p->MaxMoney(); }, {160, 80});
  Button(card, "BtnTesterMinMoney", "Min", {-320, y}, [p] { p->MinMoney(); }, {160, 80});
  row();
  p->diceInput = Field(card, "TesterDiceInput", "تاس", {200, y},
                       [p](const std::string& s) { p->DiceValueChanges(s); });
  Button(card, "BtnTesterMaxDice", "Max", {-130, y}, [p] { p->MaxDice(); }, {160, 80});
  Button(card, "BtnTesterMinDice", "Min", {-320, y}, [p] { p->MinDice(); }, {160, 80});
  row();
  p->xpInput = Field(card, "TesterXpInput", "XP", {200, y},
                     [p](const std::string& s) { p->XpValueChanges(s); });
  Button(card, "BtnTesterMaxXp", "Max", {-130, y}, [p] { p->MaxXP(); }, {160, 80});
  Button(card, "BtnTesterMinXp", "Min", {-320, y}, [p] { p->MinXP(); }, {160, 80});
  row();
  // The XP controls that act at once.
  Button(card, "BtnTesterGainXp", "+XP", {200, y},
         [xp] {
           // The manager's pointer was captured when the panel was built. If the hub had none
           // then, the button still shows but a tap does nothing, even when a manager appears
           // later.
           if (xp) xp->GainXpTest();
         },
         {200, 80});
  Button(card, "BtnTesterLoseXp", "-XP", {-200, y},
         [xp] {
           if (xp) xp->LoseXpTest();
         },
         {200, 80});

  row();
  p->fastGameToggle = Switch(card, "TesterFastGame", "بازی سریع", {250, y},
                             [p](bool on) { p->ToggleFastGame(on); });
  p->analyticsToggle = Switch(card, "TesterAnalytics", "آنالیتیکس", {-250, y},
                              [p](bool on) { p->ToggleGAEventMode(on); });
  row();
  p->customeDiceToggle = Switch(card, "TesterCustomDice", "تاس تست", {250, y},
                                [p](bool on) { p->ToggleCustomDice(on); });
  p->logToggle =
      Switch(card, "TesterLog", "لاگ", {-250, y}, [p](bool on) { p->ToggleLogMode(on); });
  row();
  p->railroadTileActiveToggle = Switch(card, "TesterRailroad", "راه‌آهن", {250, y},
                                       [p](bool on) { p->ToggleRailroadTileActive(on); });
  p->instantHeistAndShutdownToggle = Switch(card, "TesterInstantRaids", "حمله فوری", {-250, y},
                                            [p](bool on) { p->ToggleInstantHeistAndShutdown(on); });
  row();
  p->fpsCounterToggle =
      Switch(card, "TesterFps", "FPS", {250, y}, [p](bool on) { p->ToggleFpsCounterMode(on); });
  p->communityChestProgressToggle =
      Switch(card, "TesterChestProgress", "صندوق", {-250, y},
             [p](bool on) { p->ToggleCommunityChestProgressMode(on); });
  row();
  // "0-9" is only the hint. No character limit or number check is set on the field here, so the
  // handler receives the text as typed.
  p->communityChestProgressInput =
      Field(card, "TesterChestProgressInput", "0-9", {-250, y},
            [p](const std::string& s) { p->CommunityChestProgressValueChanges(s); });

  row();
  p->albumPackCountInput = Field(card, "TesterAlbumPackInput", "بسته", {250, y},
                                 [p](const std::string& s) { p->AlbumPackValueChanges(s); });
  Button(card, "BtnTesterOpenAlbumPack", "باز کردن بسته", {-250, y}, [p] { p->OpenAlbumPack(); },
         {360, 80});
  row();
  p->finishAlbumSetInput = Field(card, "TesterAlbumSetInput", "ست", {250, y},
                                 [p](const std::string& s) { p->FinishAlbumSetValueChanges(s); });
  Button(card, "BtnTesterFinishSet", "تکمیل ست", {-250, y}, [p] { p->FinishSet(); }, {360, 80});
  row();
  Button(card, "BtnTesterFinishAlbum", "تکمیل آلبوم", {250, y}, [p] { p->FinishAlbum(); },
         {360, 80});
  Button(card, "BtnTesterAddFriend", "دوست ربات", {-250, y}, [p] { p->AddFriend(); }, {360, 80});
  row();
  Button(card, "BtnTesterChestReady", "صندوق آماده", {250, y},
         [p] { p->SetCommunityChestToReady(); }, {360, 80});
  // The button is kept in a variable because its label is looked up below and handed to the
  // script.
  ui::Button* skip = Button(card, "BtnTesterSkipTutorial", "رد آموزش‌ها", {-250, y},
                            [p] { p->SkipTutorialBtn(); }, {360, 80});
  // The panel is built hidden: look through inactive children too.
  p->skipTutorialText = skip->gameObject().GetComponentInChildren<ui::Text>(true);

  // Two steps leave an empty row before the main buttons, which takes y from 550 to 740.
  row();
  row();
  Button(card, "BtnTesterStartGame", "شروع", {300, y}, [p] { p->StartGame(); }, {280, 100});
  Button(card, "BtnTesterRestart", "خروج از تست", {0, y}, [p] { p->RestartTesterMode(); },
         {280, 100});
  Button(
      card, "BtnTesterClearData", "پاک کردن", {-300, y}, [p] { p->ClearData(); }, {280, 100},
      kDanger);

  // The wipe asks first: it deletes the login token and the phone number.
  p->clearDataConfirm = ui::CreateUiObject(card, "TesterClearDataConfirm", {900, 300});
  ui::Image* back = ui::CreatePanel(p->clearDataConfirm, "Back", {900, 300});
  (void)back;
  ui::Text* ask =
      ui::CreateText(p->clearDataConfirm, "Question",
                     "همه داده‌ها، توکن و شماره تلفن پاک شوند؟",
                     40, ui::WidgetColors::kText, {840, 100});
  ask->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  ui::OffsetFromParent(ask, {0, -70});
  Button(
      p->clearDataConfirm, "BtnTesterClearDataYes", "بله", {200, 70},
      [p] { p->ConfirmClearData(); }, {240, 90}, kDanger);
  // Refusing only hides the box again; the script's wipe is not called.
  Button(p->clearDataConfirm, "BtnTesterClearDataNo", "خیر", {-200, 70},
         [p] { p->clearDataConfirm->SetActive(false); }, {240, 90});
  // The box starts hidden, so its "yes" button is out of reach until something activates it.
  p->clearDataConfirm->SetActive(false);

  // Uses the title's height as a fixed number, since y has moved down to 740 by now. A change of
  // the starting y has to be repeated here.
  ui::Button* close = Button(
      card, "BtnTesterClose", "X", {440, -780}, [p] { p->ClosePanel(); }, {90, 90}, kDanger);
  p->closeBtnGO = &close->gameObject();
}

}  // namespace

// Returns before any object is created when there are no tester tools, so neither panel, prompt
// nor settings entry exists then. Otherwise the panel is returned even if the settings menu is not
// there yet; in that case only the entry is left out.
TestSplashScript* BuildTesterPanel(GameplaySceneBuild& build) {
  const TesterToolsSettings* tools = build.process.testerTools;
  if (tools == nullptr) return nullptr;
  // Without a panel load manager the parent is null and both panels are created without one.
  engine::GameObject* panels =
      build.hub.panelLoadManager ? build.hub.panelLoadManager->panelParentTransform : nullptr;
  engine::Transform* parent = panels ? &panels->transform() : nullptr;

  auto* panel =
      build.scene.CreateGameObject("TestSplashScript", parent)->AddComponent<TestSplashScript>();
  panel->PanelId = "Tester";
  PanelFrame frame = BuildPanelFrame(*panel, {1040, 1700}, false);
  // Names are added in the order of the art data. Without assets the list stays empty and the
  // panel is still built.
  if (build.process.assets)
    for (const auto& city : build.process.assets->artDataSO.cityArtDatas)
      panel->cityNames.push_back(city.cityPersianName);
  BuildControls(panel, frame.card, build.hub.xpManager);

  // The access-code prompt.
  auto* prompt = build.scene.CreateGameObject("TesterCodePanel", parent)->AddComponent<BasePanel>();
  prompt->PanelId = "TesterCode";
  PanelFrame promptFrame = BuildPanelFrame(*prompt, {760, 420}, false);
  ui::InputField* code =
      ui::CreateInputField(promptFrame.card, "TesterCodeInput", "کد تستر", {520, 110});
  ui::OffsetFromParent(code, {0, -60});
  ui::Text* wrong = ui::CreateText(promptFrame.card, "TesterCodeWrong", "", 34,
                                   engine::Color{255, 138, 128, 255}, {600, 60});
  wrong->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  ui::OffsetFromParent(wrong, {0, 40});
  // A copy, so the callback carries its own string and does not depend on the tools object when
  // the button is tapped.
  const std::string accessCode = tools->accessCode;
  Button(promptFrame.card, "BtnTesterCodeOk", "تایید", {0, 140},
         [prompt, panel, code, wrong, accessCode] {
           // An empty configured code refuses every entry. Without that test, an empty field would
           // equal it and open the panel.
           if (accessCode.empty() || code->text() != accessCode) {
             wrong->SetText("کد نادرست است");
             return;
           }
           // The prompt object is reused, so the code is removed from the field after a success
           // and has to be typed again the next time.
           code->SetTextWithoutNotify("");
           wrong->SetText("");
           prompt->ClosePanel();
           panel->OpenPanel();
         },
         {300, 90});
  // A tap beside the prompt leaves it without opening the tester panel.
  prompt->BlackBgButton->onClick.AddListener([prompt] { prompt->ClosePanel(); });

  // The entry: the settings menu's version label takes taps.
  if (UiManager* shell = UiManager::instance(); shell && shell->settingPanelScript)
    AddSettingTesterEntry(*shell->settingPanelScript, prompt, build.process.device);
  return panel;
}

}  // namespace game

// The UI hub's start, the Back key, the HUD's sections and panels, and the
// test-dice tools.

#include "game/ui/Hub/UiManager.h"

#include "game/ui/ServicePanels/AddressableDownloadContentPanel.h"

#include <charconv>
#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Registry.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Board/IBoardManager.h"
#include "game/core/Features/Board/IBottomGameplayMenu.h"
#include "game/core/Features/Board/IDiceManager.h"
#include "game/core/Features/Board/ITutorialManager.h"
#include "game/core/Features/City/IBuildingIconManager.h"
#include "game/core/Features/Reward/IQuickWinViewPanel.h"
#include "game/core/Features/Tournament/ITournamentSingleController.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/SceneType.h"
#include "game/ui/Hub/TopMenu.h"
#include "game/ui/Hub/UiManagerRoles.h"
#include "game/ui/ServicePanels/ExitPanelScript.h"
#include "game/ui/ServicePanels/InAppReviewPanel.h"
#include "game/ui/ServicePanels/PawnInfoPanelView.h"
#include "game/ui/Tester/TestDicePanelScript.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {

// Accepts null, so callers can pass parts that were not wired. It compares the object's own flag
// and skips the call when nothing would change.
void SetActive(engine::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

// Accepts a text only if the whole of it is one int. "12" gives 12 and "-3" gives -3. "12a" gives
// nothing, because parsing stops at the "a" before the end, and so do "", " 5", "+5" and a number
// too large for int.
std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

UiManager* UiManager::instance() {
  return engine::Registry::Get<UiManager>();
}

// Publishing here, ahead of Awake, lets the scene's build find the hub through instance(). Awake
// publishes the same hub again, so Register has to bear a repeat.
UiManager* UiManager::Create(engine::Scene& scene) {
  auto* hub = scene.CreateGameObject("UiManager")->AddComponent<UiManager>();
  Publish(hub);
  return hub;
}

// The roles get a reference to the hub but are not registered yet; that waits for Publish.
UiManager::UiManager() : roles_(std::make_unique<UiManagerRoles>(*this)) {}

// Follows OnDestroy in the usual course, so Unregister must bear a second call.
UiManager::~UiManager() {
  roles_->Unregister();
}

// `hub` must not be null. The entry is replaced without a check, so the last hub published is the
// one instance() returns.
void UiManager::Publish(UiManager* hub) {
  engine::Registry::Set<UiManager>(hub);
  hub->roles_->Register();
}

void UiManager::Awake() {
  Publish(this);
}

// The entry is cleared on condition that it still names this hub, so one published since then
// keeps its place.
void UiManager::OnDestroy() {
  engine::Registry::ClearIf<UiManager>(this);
  roles_->Unregister();
}

void UiManager::Start() {
  if (IBottomGameplayMenu* menu = slots.bottomMenu) menu->ShowDice();
  DataManager* data = DataManager::Instance();
  // The switch defaults to 0, so the tools appear only when it is set to exactly 1. The second
  // switch below works the same way.
  if (data && data->TesterSwitch(kCustomDiceTestKey, 0) == 1) CreateDicePanel();
  if (data && data->TesterSwitch(kInstantHeistAndShutdownKey, 0) == 1) {
    if (IBottomGameplayMenu* menu = slots.bottomMenu) {
      menu->CreateTestHeistBtn();
      menu->CreateTestShutdownBtn();
    }
  }
  StartCoroutine(ActivateReservedPanelsAfter(kReservedPanelsDelayAtStart));
}

engine::Routine UiManager::ActivateReservedPanelsAfter(double delay) {
  co_await engine::Wait(delay);
  // Looked up after the wait, not before it, since the manager or its panel manager may have
  // changed in the meantime.
  if (GameManager* hub = GameManager::instance(); hub && hub->panelManager)
    hub->panelManager->ActivateReservedPanels();
}

// The rig advances by the frame's time before it is applied, so activeCamera shows this frame's
// blend and not the last one's.
void UiManager::Update() {
  cameraBrain.Update(float(engine().clock().deltaTime()));
  cameraBrain.ApplyTo(activeCamera);
  WatchBackKey();
}

// A press passes a chain of checks, and the first that applies uses it up: an active tutorial, a
// running transition, a scene other than the board, then a shown panel that handles Back. Only a
// press that gets past them all opens the exit dialog.
void UiManager::WatchBackKey() {
  engine::EventSystem* events = engine().events();
  if (events == nullptr || !events->GetKeyDown("Escape")) return;
  GameManager* hub = GameManager::instance();
  if (hub && hub->tutorialManager && hub->tutorialManager->IsActive()) return;
  // Nothing while a scene transition runs (a raid's clouds over the board).
  if (hub && hub->sceneController && !hub->SceneNotChanging()) return;
  // Without a scene controller the board is assumed, so Back still reaches the dialog.
  const SceneType scene = hub && hub->sceneController ? hub->ActiveScene() : SceneType::Board;
  if (scene != SceneType::Board) return;
  // A dialog that answers Back (a purchase question) takes it as its cancel.
  for (BasePanel* panel : engine().FindObjectsOfType<BasePanel>())
    if (panel->IsShown() && panel->HandleBack()) return;
  // Never a close button for the panel on top: the dialog opens over it.
  if (exitPanelScript) exitPanelScript->OpenPanel();
}

// ---- HUD sections and panels -------------------------------------------------------------

void UiManager::SetupDownloadContentPanel(std::function<void()> buttonAction) {
  if (addressableDownloadContentPanel_)
    addressableDownloadContentPanel_->SetupPanel(std::move(buttonAction));
}

void UiManager::SetActiveBoardTopPanel(bool state) {
  SetActive(boardTopPanel, state);
}

void UiManager::SetActiveBoardBottomPanel(bool state) {
  SetActive(boardBottomPanel, state);
  // Hiding ends here. Showing plays the build animation on every call, even if the panel was
  // already active.
  if (!state) return;
  if (GameManager* hub = GameManager::instance(); hub && hub->buildingIconManager)
    hub->buildingIconManager->PlayCorrectBuildAnimation();
}

void UiManager::SetEnvironmentState(bool state) {
  if (GameManager* hub = GameManager::instance(); hub && hub->boardManager)
    hub->boardManager->SetEnvironmentActive(state);
}

void UiManager::ActiveSingleTournamentPanel(bool state) {
  if (GameManager* hub = GameManager::instance(); hub && hub->tournamentSingleController)
    hub->tournamentSingleController->ActiveTopPanel(state);
}

// Shows `section` and hides the other two of the top bar's three. A null section hides all three.
void UiManager::ShowCurrencySection(engine::GameObject* section, bool menuButton) {
  if (topMenu) {
    for (engine::GameObject* s :
         {topMenu->ShieldSection, topMenu->HouseSection, topMenu->DiceSection})
      SetActive(s, s == section);
  }
  ToggleSettingIcon(menuButton);
}

void UiManager::ActivateHouse() {
  ShowCurrencySection(topMenu ? topMenu->HouseSection : nullptr, true);
}

void UiManager::ActivateShield() {
  ShowCurrencySection(topMenu ? topMenu->ShieldSection : nullptr, true);
}

// The count is refreshed before the section appears, so an old number is not shown. Unlike the
// house and the shield, this view hides the menu button.
void UiManager::ActivateDice() {
  UpdateDiceText();
  ShowCurrencySection(topMenu ? topMenu->DiceSection : nullptr, false);
}

void UiManager::UpdateDiceText() {
  DataManager* data = DataManager::Instance();
  if (topMenu && topMenu->txtDiceToken && data)
    topMenu->txtDiceToken->SetText(std::to_string(data->GetTotalDice()));
}

void UiManager::CheckToOpenInAppReview() {
  if (inAppReviewPanel) inAppReviewPanel->CheckToOpen();
}

void UiManager::ShowPawnInfo(config::PawnType pawnType) {
  if (pawnInfoPanelView) pawnInfoPanelView->SetPanelPawnInfo(pawnType);
}

void UiManager::ToggleSettingIcon(bool state) {
  if (topMenu && topMenu->MenuBtn) SetActive(&topMenu->MenuBtn->gameObject(), state);
}

// ---- test dice tools ---------------------------------------------------------------------

void UiManager::CreateDicePanel() {
  // An existing panel makes a repeated call do nothing, so neither a second panel nor a second set
  // of listeners is made.
  if (!testDicePanelTemplate || testDicePanel) return;
  engine::GameObject* parent = panelsParent ? panelsParent : &gameObject();
  engine::GameObject* root = engine::ui::Instantiate(engine(), testDicePanelTemplate, parent);
  testDicePanel = root ? root->GetComponent<TestDicePanelScript>() : nullptr;
  if (!testDicePanel) return;
  // The button's callback captures this pointer itself rather than the hub, so the panel must live
  // as long as the button can be pressed.
  TestDicePanelScript* panel = testDicePanel;
  if (IBottomGameplayMenu* menu = slots.bottomMenu)
    menu->CreateTestDiceBtn([panel] { panel->OpenPanel(); });
  auto wire = [](engine::ui::InputField* field, bool first) {
    if (!field) return;
    // `field` and `first` are captured by value because the listener outlives this call.
    field->onValueChanged.AddListener([field, first](const std::string& text) {
      const std::optional<int> face = ParseInt(text);
      GameManager* hub = GameManager::instance();
      // Text that is no whole number, such as an emptied field or a lone "-", changes neither the
      // dice nor the field, so typing can go on.
      if (!face || !hub || !hub->diceManager) return;
      IDiceManager& dice = *hub->diceManager;
      // The number goes to the dice and is then read back into the field, so the field shows what
      // they hold: "007" parses to 7 and becomes "7" if the dice keep it. The write is silent
      // because a notifying one would call this listener again.
      if (first) {
        dice.SetRollNumber1(*face);
      } else {
        dice.SetRollNumber2(*face);
      }
      // The face the dice keep (within 0 to 100).
      field->SetTextWithoutNotify(
          std::to_string(first ? dice.GetRollNumber1() : dice.GetRollNumber2()));
    });
  };
  wire(panel->firstNumber, true);
  wire(panel->secondNumber, false);
}

// Null while no quick win panel is in its slot, so callers must check.
engine::Transform* UiManager::quickWinBarToken() {
  return slots.quickWin ? slots.quickWin->BarToken() : nullptr;
}

}  // namespace game

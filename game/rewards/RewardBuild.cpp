/*
 * Builds the reward features of the gameplay scene and connects them to each other. Controllers
 * are added through the build, panels are created under the shared panel parent, and the resulting
 * pointers are stored in the game hub and the UI slots for other systems to reach. Order matters
 * where a later step uses an earlier pointer: the XP manager comes before the level-up door and
 * its tester buttons, and the survey view before the menu item that opens it.
 */
#include "game/rewards/RewardBuild.h"

#include "game/rewards/TesterPanel/TesterPanelBuild.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/core/ProcessServices.h"
#include "game/rewards/DailyReward/DailyRewardBuild.h"
#include "game/rewards/DailyReward/DailyRewardScript.h"
#include "game/rewards/LevelUp/LevelUpSceneBuild.h"
#include "game/rewards/LevelUp/LevelUpTransitionPanel.h"
#include "game/rewards/LevelUp/XpManager.h"
#include "game/rewards/QuickWin/QuickWinBuild.h"
#include "game/rewards/QuickWin/QuickWinController.h"
#include "game/rewards/QuickWin/QuickWinViewPanel.h"
#include "game/rewards/RewardPanel/RewardManager.h"
#include "game/rewards/RewardPanel/RewardPanelLook.h"
#include "game/rewards/Survey/SurveyBuild.h"
#include "game/rewards/Survey/SurveyController.h"
#include "game/rewards/Survey/SurveyViewPanel.h"
#include "game/rewards/VoucherCode/VoucherBuild.h"
#include "game/rewards/VoucherCode/VoucherPanel.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Panels/PanelLoadManager.h"
#include "game/ui/Settings/SettingPanelScript.h"
#include "game/ui/Transitions/TransitionPanelManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {

namespace ui = engine::ui;

constexpr const char* kTestModeKey = "TestMode";
constexpr int kTesterSortOrder = 13;
constexpr engine::Color kTesterButton{96, 125, 139, 255};

// The XP developer controls, while the tester mode is on (a tester build only).
void BuildXpTesterButtons(engine::Scene& scene, XpManager* xp) {
  // Without a data manager the switch cannot be read, so the buttons are left out.
  DataManager* data = DataManager::Instance();
  if (data == nullptr || data->TesterSwitch(kTestModeKey, 0) != 1) return;
  engine::GameObject* root = scene.CreateGameObject("XpTesterButtons");
  engine::GameObject* canvas = ui::CreateUiObject(root, "XpTesterCanvas", {0, 0});
  canvas->GetComponent<ui::RectTransform>()->Stretch();
  canvas->AddComponent<ui::Canvas>()->sortOrder = kTesterSortOrder;
  ui::Button* gain = ui::CreateButton(canvas, "BtnGainXpTest", "+XP", {130, 80}, kTesterButton);
  ui::OffsetFromParent(gain, {470, 510});
  // The handler keeps a raw pointer, so the XP manager must live as long as these buttons can be
  // clicked.
  gain->onClick.AddListener([xp] { xp->GainXpTest(); });
  ui::Button* lose = ui::CreateButton(canvas, "BtnLoseXpTest", "-XP", {130, 80}, kTesterButton);
  ui::OffsetFromParent(lose, {-470, 510});
  lose->onClick.AddListener([xp] { xp->LoseXpTest(); });
}

}  // namespace

void BuildRewardFeatures(GameplaySceneBuild& build) {
  GameManager& hub = build.hub;
  auto* xp = build.Add<XpManager>("XpManager");
  hub.xpManager = xp;
  // The reward panel, with the UI shell's other panels when the scene has them.
  engine::GameObject* panels =
      hub.panelLoadManager ? hub.panelLoadManager->panelParentTransform : nullptr;
  // `panels` is null when the hub has no panel load manager, and each panel builder below receives
  // it as it is.
  build.ui.dailyReward = BuildDailyRewardPanel(build.scene, panels);
  auto* quickWin = build.Add<QuickWinController>("QuickWinController");
  QuickWinViewPanel* quickWinPanel = BuildQuickWinViewPanel(build.scene, panels);
  // One panel object serves two roles: the controller drives it directly, while the UI slot below
  // exposes it to the rest of the game.
  quickWin->_viewPanel = quickWinPanel;
  build.ui.quickWin = quickWinPanel;
  hub.quickWinController = quickWin;
  build.ui.reward = BuildRewardPanel(build.scene, panels);
  // The level-up door, reached through the transitions' front door.
  LevelUpTransitionPanel* door = BuildLevelUpTransitionPanel(build.scene, panels);
  // The XP manager and the transition manager must share this one door, otherwise each would work
  // on a different panel.
  xp->levelUpTransitionPanel = door;
  // The slot is not typed as the concrete manager, hence the cast. When it is empty or holds
  // another type, the door is still linked to the XP manager.
  if (auto* transitions = dynamic_cast<TransitionPanelManager*>(build.ui.transition))
    transitions->levelUpTransitionPanel = door;
  BuildXpTesterButtons(build.scene, xp);
  BuildTesterPanel(build);
  // The settings menu's gift-code and survey items.
  SettingPanelScript* settings =
      UiManager::instance() ? UiManager::instance()->settingPanelScript : nullptr;
  VoucherPanel* voucher = BuildVoucherPanel(build, panels);
  auto* survey = build.Add<SurveyController>("SurveyController");
  // The view must be set before the survey menu item is wired below, because that handler copies
  // the pointer at that moment.
  survey->_view = BuildSurveyPanel(build.scene, panels);
  survey->settings = settings;
  survey->requests = build.process.requests;
  survey->endpoints = build.process.endpoints;
  survey->device = build.process.device;
  hub.surveyController = survey;
  // The voucher panel and the survey are built even without a settings menu; just their menu links
  // are skipped.
  if (settings) {
    settings->voucherPanel = voucher;
    // The item is looked up first because the menu may not contain a survey entry.
    if (SettingItemModel* item = settings->Item(SettingMenuItemType::Survey))
      item->ItemBtn->onClick.AddListener([view = survey->_view] { view->OpenPanel(); });
  }
}

void BuildLevelUpSceneBody(engine::Scene& scene) {
  BuildLevelUpScene(scene);
}

}  // namespace game

// The build button, the open-panel test and the tester hooks of the hub.

#include "engine/scene/SceneManager.h"
#include "game/analytics/Integration/VevivedivManager.h"
#include "game/core/Features/City/IBuildManager.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "tests/game/core/hub/HubFixture.h"

namespace hubtest {
namespace {

// Stands in for the scene loader without loading anything. The callbacks run inside the call
// itself, so a test sees the whole flow as soon as the button method returns.
struct RecScenes : game::ISceneController, Recorded {
  // Plays an accepted load that is then given up (it never completed).
  bool abandon = false;
  // Runs before first, then exactly one of the two endings: refused when abandon is set, otherwise
  // after. Each callback may be empty and is then skipped.
  void LoadSceneBuild(Action before, Action after, Action refused = {}) override {
    Rec("SceneController::LoadSceneBuild");
    if (before) before();
    if (abandon) {
      if (refused) refused();
      return;
    }
    if (after) after();
  }
  // Runs neither callback and notes only whether at least one was given, so a plain load reads
  // "LoadSceneHeist(none)".
  void LoadSceneHeist(Action before, Action after, Action = {}) override {
    Rec(std::string("SceneController::LoadSceneHeist(") + (before || after ? "actions" : "none") +
        ")");
  }
};

// The build view's manager as the hub sees it: present while its scene is loaded.
struct OpenBuildView : engine::Component, game::IBuildManager {};

// Answers with whatever names the test puts in open; an empty list means that no panel is up.
struct Panels : game::IPanelManager {
  std::vector<std::string> open;
  std::vector<std::string> ActivePanelNames() const override { return open; }
};

class BuildButtonTest : public HubTest {
 protected:
  // The base SetUp has to come first because it creates dm. The art tables are attached before
  // StartHub runs the first frame, and the log is cleared last so tests can compare the full list
  // of calls from the button press on.
  void SetUp() override {
    HubTest::SetUp();
    // Three entries match the three cities of the fixture's other tables. Their cityPrefab is left
    // alone here; a test sets it to 1 to make a city count as loaded.
    assets.artDataSO.cityArtDatas.resize(3);
    dm->artDataSO = &assets.artDataSO;
    dm->artDataSOTest = &assets.artDataSO;
    // All feature recorders, but no dice manager; the one test that rolls installs it itself.
    StartHub(true, false);
    // The base fixture does not know this recorder, so its log has to be connected here or its
    // calls would be lost.
    scenes.log = &log;
    hub->sceneController = &scenes;
    analyticsStartUp =
        engine().CreateGameObject("VevivedivManager")->AddComponent<game::VevivedivManager>();
    log.Clear();
  }
  RecScenes scenes;
  game::VevivedivManager* analyticsStartUp = nullptr;
};

TEST_F(BuildButtonTest, ACityNotYetDownloadedOpensTheDownloadPanel) {
  // cityPrefab was not set for this city, so the press ends at the download panel: no scene load
  // is asked for and the roll gate stays open.
  hub->LoadSceneBuildButton();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"AddressableDownloadContentPanel::SetupPanel"}));
  EXPECT_EQ(analytics.designs, (std::vector<std::string>{"Addressable Popup:City0"}));
  EXPECT_TRUE(hub->canRollAgain);
}

TEST_F(BuildButtonTest, ALoadedCityOpensTheBuildViewAndClosesTheGate) {
  dm->SetCityLevel(0);
  assets.artDataSO.cityArtDatas[0].cityPrefab = 1;
  hub->LoadSceneBuildButton();
  // The exact order matters. The loader is asked first, the menu closes in its before callback,
  // and the snapshot is sent in the after callback, once the view has opened.
  EXPECT_EQ(log.calls, (std::vector<std::string>{
                           "SceneController::LoadSceneBuild",
                           "BottomGameplayMenu::PlayCloseAnimation",
                           "VevivedivScript::SendPlayerSnapshot(EnterToBuild)",
                       }));
  EXPECT_EQ(analytics.designs, (std::vector<std::string>{"Build Btn:City0"}));
  EXPECT_FALSE(hub->canRollAgain);
  EXPECT_EQ(dm->GetVisitCityLevel(), 0);
  // City level 0 is the first city, which is why this flag is expected to be set.
  EXPECT_TRUE(analyticsStartUp->frameRateDataGatherer.IsInBuildOfCity1);
  EXPECT_EQ(sdk->Count("Player/EnterToBuild"), 1);

  log.Clear();
  hub->LoadSceneBuildButton();  // the gate is closed now: nothing
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(BuildButtonTest, ABuildViewThatNeverOpensGivesTheBoardBack) {
  assets.artDataSO.cityArtDatas[0].cityPrefab = 1;
  // The loader now runs before and then refused, so the closing half of the flow happens and the
  // opening half does not.
  scenes.abandon = true;
  hub->LoadSceneBuildButton();
  EXPECT_EQ(log.Count("BottomGameplayMenu::PlayCloseAnimation"), 1);
  EXPECT_TRUE(hub->canRollAgain) << "the gate the button closed is open again";
  // The snapshot belongs to a view that did open, so an abandoned load must not report one.
  EXPECT_EQ(log.Count("VevivedivScript::SendPlayerSnapshot(EnterToBuild)"), 0);
}

TEST_F(BuildButtonTest, NothingHappensWhileTheBuildViewIsLoaded) {
  assets.artDataSO.cityArtDatas[0].cityPrefab = 1;
  auto* build = engine().CreateGameObject("Build")->AddComponent<OpenBuildView>();
  // buildManager() gives back the hub's own reference, which can be assigned to directly.
  hub->buildManager() = build;
  hub->LoadSceneBuildButton();
  EXPECT_TRUE(log.calls.empty());

  // The test does not reset the hub's reference. The hub has to notice by itself that the
  // component is gone, or the button would stay dead for good.
  engine().DestroyImmediate(&build->gameObject());  // the build scene went away
  hub->LoadSceneBuildButton();
  EXPECT_EQ(log.Count("SceneController::LoadSceneBuild"), 1);
}

TEST_F(BuildButtonTest, TheBuildViewsReferenceReadsEmptyOnceItsSceneUnloads) {
  assets.artDataSO.cityArtDatas[0].cityPrefab = 1;
  // The function fills the scene when it is loaded and registers the view with the hub from
  // inside, so the component belongs to that scene and goes when it unloads.
  engine().scenes().RegisterScene("BuildForTest", [this](engine::Scene& scene) {
    hub->buildManager() = scene.CreateGameObject("Build")->AddComponent<OpenBuildView>();
  });
  engine().scenes().LoadScene("BuildForTest", engine::LoadSceneMode::Additive);
  // Gives the additive load time to finish; the unload below gets the same.
  RunFor(0.1);
  // Without this guard a scene that failed to load would leave the reference empty, and the null
  // check after the unload would pass without proving anything.
  ASSERT_NE(hub->buildManager().Get(), nullptr);
  hub->LoadSceneBuildButton();
  EXPECT_TRUE(log.calls.empty()) << "the build view is open";

  ASSERT_TRUE(engine().scenes().UnloadScene("BuildForTest"));
  RunFor(0.1);
  EXPECT_EQ(hub->buildManager().Get(), nullptr)
      << "the hub kept a pointer into a scene that is gone";
  hub->LoadSceneBuildButton();
  EXPECT_EQ(log.Count("SceneController::LoadSceneBuild"), 1);
}

TEST_F(BuildButtonTest, OpenPanelsAndTesterHooks) {
  // The fixture gives the hub no panel manager, so this also covers asking before one exists.
  EXPECT_FALSE(hub->IsAnyPanelOpen());
  auto panels = std::make_unique<Panels>();
  panels->open = {"Shop", "DailyReward"};
  // The hub takes ownership here, so the list of open names has to be filled in before the move.
  hub->panelManager = std::move(panels);
  EXPECT_TRUE(hub->IsAnyPanelOpen());
  hub->PrintOpenPanels();
  EXPECT_TRUE(LogContains("Shop, DailyReward"));

  hub->TestLoadSceneHeist();
  EXPECT_EQ(log.Count("SceneController::LoadSceneHeist(none)"), 1);

  // A roll spends dice, so the wallet needs some before auto roll is switched on.
  dm->SetTotalDice(10);
  // This fixture started the hub without dice. recDice keeps the landing callback and does not run
  // it, so the first roll stays in the air and no second one follows by itself.
  hub->diceManager = &recDice;
  hub->TestAutoRoll();  // on, and rolls at once
  EXPECT_TRUE(hub->autoRoll);
  EXPECT_EQ(Rolls(), 1);
  hub->TestAutoRoll();  // off, no roll
  EXPECT_FALSE(hub->autoRoll);
  // Still 1: the second press changed the flag without spending more dice.
  EXPECT_EQ(Rolls(), 1);
}

}  // namespace
}  // namespace hubtest

/*
 * Lets a test start scene switches and then compare their side effects, in order, as plain
 * strings. SetUp creates the engine objects, points the recorders at one shared Calls object, and
 * makes them reachable through the Registry and the hub before it adds the scene controller. A
 * recorded call becomes text holding its arguments, so calls to different managers can be checked
 * as one sequence. The recorders only note the call, apart from a few that return an answer the
 * test chooses or hand out another recorder.
 */
#pragma once
// The scene switcher on a fresh engine in virtual time, with the five scenes
// registered with a little content each, a player state store with a rivals
// table, and recorders in place of the UI hub, the transitions, the music
// and the feature managers. Every recorder writes into one call list.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Registry.h"
#include "engine/scene/Scene.h"
#include "game/core/Features/Board/ITutorialManager.h"
#include "game/core/Features/City/IBuildManager.h"
#include "game/core/Features/City/IHeistManager.h"
#include "game/core/Features/City/INextHeistController.h"
#include "game/core/Features/City/IShutdownManager.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Social/ICommunityChestController.h"
#include "game/core/Features/Social/ICommunityTransitionPanel.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/Features/Ui/IStopActionsManager.h"
#include "game/core/Features/Ui/ITransitionPanelManager.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/SceneController.h"
#include "game/core/config/RivalsDataSO.h"
#include "platform/fs/AppPaths.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SoundRecorder.h"

namespace scenetest {

using Action = game::ISceneController::Action;

// Take empties the list as it returns it: after Add("A"), the first Take gives {"A"} and a second
// gives an empty list. Has therefore sees only what was added since the last Take.
struct Calls {
  std::vector<std::string> list;
  void Add(std::string call) { list.push_back(std::move(call)); }
  // Matches the whole entry, arguments included: "StopActions(1)" is found, "StopActions" alone is
  // not.
  bool Has(const std::string& call) const {
    return std::find(list.begin(), list.end(), call) != list.end();
  }
  // The calls made since the last Take.
  std::vector<std::string> Take() { return std::exchange(list, {}); }
};

inline std::string Flag(bool b) {
  return b ? "1" : "0";
}

// The calls pointer is null until SetUp fills it in, and recording goes through it unchecked, so a
// recorder built outside the fixture needs its own Calls first. The same holds for the recorders
// below.
struct RecCurtain : game::ICommunityTransitionPanel {
  Calls* calls = nullptr;
  void ClosePanel() override { calls->Add("CommunityTransitionPanel::ClosePanel"); }
};

struct RecTransitions : game::ITransitionPanelManager {
  Calls* calls = nullptr;
  RecCurtain curtain;
  // The type is written as its enum number, so expected strings change if the enumerators are
  // reordered.
  void OpenCloudTransition(game::TransitionType type, const std::string& avatar) override {
    calls->Add("OpenCloudTransition(" + std::to_string(int(type)) + "," + avatar + ")");
  }
  // The co_return makes this a coroutine. Its body has no wait in it, so the close adds no game
  // time of its own, and the pointer is copied into the coroutine's frame before use.
  engine::Routine ClosePanelIE() override {
    Calls* c = calls;
    c->Add("ClosePanelIE");
    co_return;
  }
  void CloseNetworthTransition() override { calls->Add("CloseNetworthTransition"); }
  game::ICommunityTransitionPanel* CommunityTransitionPanel() override { return &curtain; }
};

struct RecStopOverlay : game::IStopActionsManager {
  Calls* calls = nullptr;
  void SetPanelState(bool state) override { calls->Add("StopActions(" + Flag(state) + ")"); }
};

struct RecUi : game::IUiBoardView, game::IUiPanels {
  Calls* calls = nullptr;
  RecTransitions transitions;
  RecStopOverlay stop;
  void MoveFromBoard() override { calls->Add("MoveFromBoard"); }
  void BackToBoard(bool newCity, bool house) override {
    calls->Add("BackToBoard(" + Flag(newCity) + "," + Flag(house) + ")");
  }
  void SetEnvironmentState(bool s) override { calls->Add("Environment(" + Flag(s) + ")"); }
  void SetActiveBoardTopPanel(bool s) override { calls->Add("TopPanel(" + Flag(s) + ")"); }
  void SetActiveSidePanel(bool s) override { calls->Add("SidePanel(" + Flag(s) + ")"); }
  void ActiveSingleTournamentPanel(bool s) override {
    calls->Add("SingleTournament(" + Flag(s) + ")");
  }
  void ActivateHouse() override { calls->Add("ActivateHouse"); }
  game::ITransitionPanelManager* transitionPanelManager() override { return &transitions; }
  game::IStopActionsManager* stopActionsManager() override { return &stop; }
};

// Components, as the hub holds the scenes' managers by weak reference.
struct RecBuild : engine::Component, game::IBuildManager {
  Calls* calls = nullptr;
  void Initialize() override { calls->Add("BuildManager::Initialize"); }
  void ChangeCityVolume(bool back) override {
    calls->Add("BuildManager::ChangeCityVolume(" + Flag(back) + ")");
  }
};
struct RecShutdown : engine::Component, game::IShutdownManager {
  Calls* calls = nullptr;
  void Initialize() override { calls->Add("ShutdownManager::Initialize"); }
};
struct RecHeist : engine::Component, game::IHeistManager {
  Calls* calls = nullptr;
  void Initialize() override { calls->Add("HeistManager::Initialize"); }
};
// A plain member of the fixture, not a component, so the hub gets its address. Asking about the
// mega heist returns the flag the test set and leaves no entry in the list.
struct RecNextHeist : game::INextHeistController {
  Calls* calls = nullptr;
  bool mega = false;
  bool ShouldUserEnterMegaHeist() override { return mega; }
  void UpdateRivalIndex() override { calls->Add("NextHeistController::UpdateRivalIndex"); }
  void UpdateReward() override { calls->Add("NextHeistController::UpdateReward"); }
};
// A tutorial that runs once started (unless `startsNothing`).
struct RecTutorial : game::ITutorialManager {
  Calls* calls = nullptr;
  bool running = false;
  bool startsNothing = false;
  void StartTutorial(TutorialType type, int step) override {
    calls->Add("TutorialManager::StartTutorial(" + std::to_string(int(type)) + "," +
               std::to_string(step) + ")");
    // Assigned on each start: with startsNothing set, the call is still recorded but IsActive
    // answers false, even if a tutorial was running before. Nothing here ends a running tutorial,
    // so a test clears the flag itself.
    running = !startsNothing;
  }
  bool IsActive() const override { return running; }
};
struct RecCommunityChest : game::ICommunityChestController {
  Calls* calls = nullptr;
  void SetupScene() override { calls->Add("CommunityChestController::SetupScene"); }
};

class SceneSwitchTest : public testsupport::EngineFixture {
 protected:
  static constexpr const char* kScenes[] = {"Build", "ShutDown", "Heist", "LevelUp",
                                            "CommunityChest"};

  // The base set-up comes first because the engine and the data folder are used from the next line
  // on.
  void SetUp() override {
    EngineFixture::SetUp();
    paths_.dataDir = dataDir();
    engine::Registry::Set<platform::AppPaths>(&paths_);
    engine::Registry::Set<platform::PlayerPrefs>(&prefs);
    // Gives 160 rivals that share one name and differ by avatar, from avatars/rival_0 to
    // avatars/rival_159, so a test can tell from the avatar which entry was picked.
    for (int i = 0; i < 160; ++i)
      rivals.rivalInfos.push_back({"rival", "avatars/rival_" + std::to_string(i), 0, 0});
    data = engine().CreateGameObject("DataManager")->AddComponent<game::DataManager>();
    data->rivalsDataSO = &rivals;
    // The suite's builds are tester builds: the testers' switches steer play.
    data->testerBuild = true;

    // The hub's object stays inactive: only its references are used.
    engine::GameObject* hubObject = engine().CreateGameObject("GameManager");
    // Done before AddComponent, so the GameManager is never attached to an active object.
    hubObject->SetActive(false);
    hub = hubObject->AddComponent<game::GameManager>();
    engine::Registry::Set<game::GameManager>(hub);
    build = engine().CreateGameObject("BuildManager")->AddComponent<RecBuild>();
    shutdown = engine().CreateGameObject("ShutdownManager")->AddComponent<RecShutdown>();
    heist = engine().CreateGameObject("HeistManager")->AddComponent<RecHeist>();
    // Must follow the three AddComponent calls above, since it takes addresses inside those
    // components. A new recorder needs its slot added here, or its first recorded call goes
    // through a null pointer.
    for (Calls** slot : {&ui.calls, &ui.transitions.calls, &ui.transitions.curtain.calls,
                         &ui.stop.calls, &build->calls, &shutdown->calls, &heist->calls,
                         &nextHeist.calls, &tutorial.calls, &chest.calls})
      *slot = &calls;
    // One object is registered under two interfaces, so calls made through either land in the same
    // list.
    engine::Registry::Set<game::IUiBoardView>(&ui);
    engine::Registry::Set<game::IUiPanels>(&ui);
    music.onMusic = [this](game::MusicType type) {
      calls.Add("Music(" + std::to_string(int(type)) + ")");
    };
    music.Install();
    hub->buildManager() = build;
    hub->shutDownManager() = shutdown;
    hub->heistManager() = heist;
    hub->nextHeistController = &nextHeist;
    hub->tutorialManager = &tutorial;
    hub->communityChestController = &chest;

    // These names must match the SceneField names given to the controller below, letter for
    // letter, including the capital D in "ShutDown".
    for (const char* name : kScenes) {
      engine().scenes().RegisterScene(
          name, [](engine::Scene& scene) { scene.CreateGameObject("Content"); });
    }
    controller =
        engine().CreateGameObject("SceneController")->AddComponent<game::SceneController>();
    controller->SceneBuild = game::SceneField("Build");
    controller->SceneShutdown = game::SceneField("ShutDown");
    controller->SceneHeist = game::SceneField("Heist");
    controller->SceneLevelUp = game::SceneField("LevelUp");
    controller->SceneCommunityChest = game::SceneField("CommunityChest");
    hub->sceneController = controller;
    // The list is not cleared after this frame, so anything recorded during set-up is still there
    // when the test body starts; a Take drops it.
    Frame();
  }

  // The hub's entry is removed while the engine that created it is still up, so the base tear-down
  // runs with no GameManager registered.
  void TearDown() override {
    engine::Registry::Clear<game::GameManager>();
    EngineFixture::TearDown();
  }

  bool Loaded(const std::string& scene) {
    return engine().scenes().GetSceneByName(scene) != nullptr;
  }

  // Actions that record their run, named by `who`.
  Action Before(const std::string& who) {
    // The name is copied but the fixture is captured by pointer, so the action must not run after
    // the test has ended. Before("a") records "a:before".
    return [this, who] { calls.Add(who + ":before"); };
  }
  Action After(const std::string& who) {
    return [this, who] { calls.Add(who + ":after"); };
  }
  Action Refused(const std::string& who) {
    return [this, who] { calls.Add(who + ":refused"); };
  }

  // RunTo measures from a fixed start, so repeated calls do not add up: with start 2.0 and the
  // clock at 3.0, RunTo(2.0, 1.5) runs 0.5 seconds. The target must not be earlier than the
  // current time, or the difference is negative.
  double Now() { return engine().clock().time(); }
  // Runs until `seconds` after `start` (game time).
  void RunTo(double start, double seconds) { RunFor(start + seconds - Now()); }

  // Declared ahead of the recorders, so it is destroyed after the ones that are members here and
  // point at it.
  Calls calls;
  RecUi ui;
  testsupport::SoundRecorder music;
  // Created through the engine and not owned here; null until SetUp.
  RecBuild* build = nullptr;
  RecShutdown* shutdown = nullptr;
  RecHeist* heist = nullptr;
  RecNextHeist nextHeist;
  RecTutorial tutorial;
  RecCommunityChest chest;
  platform::PlayerPrefs prefs;
  game::config::RivalsDataSO rivals;
  game::DataManager* data = nullptr;
  game::GameManager* hub = nullptr;
  game::SceneController* controller = nullptr;

 private:
  // A member because the Registry is given its address, which has to stay valid for the whole
  // test.
  platform::AppPaths paths_;
};

}  // namespace scenetest

// The scene switcher's timelines in virtual time: each of the five scenes
// loaded and unloaded with its hooks in order, the lock, and the requests
// that are refused, stuck or empty, whose callers are told so that no roll
// gate stays held.

#include "tests/game/core/scenes/SceneFixture.h"

namespace scenetest {
namespace {

using game::SceneType;
using Strings = std::vector<std::string>;

// Plays scene changes through the controller and checks what happens at which moment. Each request
// may carry a before, an after and a refused callback; these and the calls to music, panels and
// managers land in one list, so their order can be compared. Take() hands out the list and empties
// it, so each check covers only what happened since the last one. RunTo moves to a time counted
// from a noted start, and checks just before and just after a limit pin down the delay.
// canTransit() shows whether the lock is open, and ActiveScene() which scene counts as current.
TEST_F(SceneSwitchTest, AShutdownCoversTheScreenAtOnceLoadsAtOneSecondAndShowsAtFourPointSix) {
  struct Case {
    const char* what;
    bool tutorialSeen;
  };
  // Both rounds use the same controller, so the second also depends on the first having returned
  // to the board with the lock open.
  for (const Case& c : {Case{"first shutdown of an install", false}, Case{"a later one", true}}) {
    SCOPED_TRACE(c.what);
    if (c.tutorialSeen) data->SetSeeShutdownTutorial();
    // The first shutdown shows a fixed rival picture. Later ones show the one from the rival info,
    // read here before the request is made.
    const std::string avatar =
        c.tutorialSeen ? data->GetShutdownRivalInfo().picture : "avatars/rival_110";
    const double t0 = Now();
    // In the second round this still holds the operation of the first, so the start of loading is
    // seen as a change and not as a non-null value.
    const auto previous = controller->LoadSceneOperation;
    controller->LoadSceneShutdown(Before("railroad"), After("railroad"));
    // No time has passed yet: all four calls happen inside the request itself, with the caller's
    // hook last.
    EXPECT_EQ(calls.Take(), (Strings{"Music(5)", "OpenCloudTransition(2," + avatar + ")",
                                     "StopActions(0)", "railroad:before"}));
    EXPECT_FALSE(controller->canTransit());

    RunTo(t0, 0.95);
    EXPECT_EQ(controller->LoadSceneOperation, previous) << "loading starts after 1 s";
    RunTo(t0, 1.1);
    ASSERT_NE(controller->LoadSceneOperation, previous);
    // Loading starts at 1 s, but the scene may only appear at 4.6 s. For the 3.6 s between, the
    // operation has to stay unfinished.
    EXPECT_FALSE(controller->LoadSceneOperation->isDone());
    RunTo(t0, 4.55);
    EXPECT_FALSE(Loaded("ShutDown")) << "held until the clouds cover the screen";
    EXPECT_EQ(controller->ActiveScene(), SceneType::Board);
    RunTo(t0, 4.65);
    ASSERT_TRUE(Loaded("ShutDown"));
    EXPECT_EQ(controller->ActiveScene(), SceneType::ShutDown);
    EXPECT_TRUE(controller->canTransit());
    // On the first shutdown the tutorial is started and the switch does not lift the clouds
    // itself. Later there is no tutorial, so the switch calls ClosePanelIE.
    const std::string uncover =
        c.tutorialSeen ? "ClosePanelIE" : "TutorialManager::StartTutorial(1,-1)";
    EXPECT_EQ(calls.Take(),
              (Strings{"Music(6)", "ShutdownManager::Initialize", "TopPanel(0)", "SidePanel(0)",
                       "SingleTournament(0)", "MoveFromBoard", uncover, "railroad:after"}));

    // Back: the clouds again, the unload 1.2 s later, the board, and the lock
    // kept 1.5 s after the unload.
    const double t1 = Now();
    controller->UnLoadSceneShutdown(Before("reward"), After("reward"));
    EXPECT_EQ(calls.Take(), (Strings{"OpenCloudTransition(5,)", "reward:before"}));
    RunTo(t1, 1.15);
    EXPECT_TRUE(Loaded("ShutDown"));
    RunTo(t1, 1.3);
    EXPECT_FALSE(Loaded("ShutDown"));
    EXPECT_EQ(controller->ActiveScene(), SceneType::Board);
    EXPECT_EQ(calls.Take(),
              (Strings{"Music(0)", "BackToBoard(0,0)", "ClosePanelIE", "reward:after"}));
    EXPECT_TRUE(LogContains("Memory clean-up after a raid scene"));
    // The board is active again 1.2 s after the request, but the lock opens only at 1.2 + 1.5 =
    // 2.7 s. The clock stands at 1.3 s here and at 2.8 s after the next step.
    EXPECT_FALSE(controller->canTransit());
    RunFor(1.5);
    EXPECT_TRUE(controller->canTransit());
  }
}

TEST_F(SceneSwitchTest, AFirstShutdownWhoseTutorialDoesNotStartIsUncoveredByTheSwitch) {
  tutorial.startsNothing = true;
  const double t0 = Now();
  controller->LoadSceneShutdown(Before("railroad"), After("railroad"));
  // Drops the calls of the request itself, which the test above has checked.
  calls.Take();
  RunTo(t0, 4.65);
  ASSERT_TRUE(Loaded("ShutDown"));
  // The tutorial is still asked first. When it starts nothing, ClosePanelIE has to follow, or the
  // clouds would stay over the new scene.
  EXPECT_EQ(calls.Take(),
            (Strings{"Music(6)", "ShutdownManager::Initialize", "TopPanel(0)", "SidePanel(0)",
                     "SingleTournament(0)", "MoveFromBoard", "TutorialManager::StartTutorial(1,-1)",
                     "ClosePanelIE", "railroad:after"}));
}
TEST_F(SceneSwitchTest, BackFromAHeistTheBoardIsActiveAndTheLockOpensOneAndAHalfSecondsLater) {
  // With the tutorial marked as seen, the heist takes its ordinary path: the picture from the
  // rival info, and the clouds lifted by the switch.
  data->SetSeeHeistTutorial();
  nextHeist.mega = true;
  const std::string avatar = data->GetHeistRivalInfo().picture;
  const double t0 = Now();
  controller->LoadSceneHeist(nullptr, nullptr);
  EXPECT_EQ(calls.Take(),
            (Strings{"Music(2)", "OpenCloudTransition(4," + avatar + ")", "StopActions(0)"}));
  // The heist scene appears between 4.35 and 4.45 s, a little earlier than the shutdown scene with
  // its 4.6 s.
  RunTo(t0, 4.35);
  EXPECT_FALSE(Loaded("Heist"));
  RunTo(t0, 4.45);
  EXPECT_EQ(controller->ActiveScene(), SceneType::Heist);
  EXPECT_EQ(calls.Take(),
            (Strings{"Music(3)", "HeistManager::Initialize", "TopPanel(0)", "SidePanel(0)",
                     "SingleTournament(0)", "MoveFromBoard", "ClosePanelIE"}));

  // Starts as Heist, so the check below passes only if the after hook has run and has found the
  // board active.
  SceneType seenByAfter = SceneType::Heist;
  controller->UnLoadSceneHeist(nullptr, [&] { seenByAfter = controller->ActiveScene(); });
  ASSERT_TRUE(RunUntil([&] { return !Loaded("Heist"); }, 3));
  // The lock time counts from the unload and not from the request, so this moment is noted.
  const double unloaded = Now();
  EXPECT_EQ(seenByAfter, SceneType::Board);
  EXPECT_EQ(calls.Take(),
            (Strings{"OpenCloudTransition(5,)", "Music(0)", "NextHeistController::UpdateRivalIndex",
                     "NextHeistController::UpdateReward", "BackToBoard(0,0)", "ClosePanelIE"}));

  // A new transition is refused, and its caller told, until 1.5 s later.
  RunTo(unloaded, 1.4);
  controller->LoadSceneBuild(Before("build"), After("build"), Refused("build"));
  EXPECT_EQ(calls.Take(), (Strings{"build:refused"}));
  // Just past 1.5 s the same request goes through, so the refusal before it has left nothing
  // behind that blocks a retry.
  RunTo(unloaded, 1.55);
  controller->LoadSceneBuild(Before("build"), After("build"), Refused("build"));
  EXPECT_EQ(calls.Take(), (Strings{"build:before"}));
}

TEST_F(SceneSwitchTest, TheBuildViewLoadsAtOnceAndASecondRequestIsRefusedWithItsCallerTold) {
  controller->LoadSceneBuild(Before("first"), After("first"), Refused("first"));
  // No time passes between the two requests. The first takes the lock before it returns, so the
  // second is refused at once and its before hook does not run.
  controller->LoadSceneBuild(Before("second"), After("second"), Refused("second"));
  EXPECT_EQ(calls.Take(), (Strings{"first:before", "second:refused"}))
      << "the second press neither closes the HUD again nor is dropped silently";
  RunFor(0.1);
  ASSERT_TRUE(Loaded("Build"));
  EXPECT_EQ(controller->ActiveScene(), SceneType::Build);
  EXPECT_EQ(calls.Take(),
            (Strings{"BuildManager::Initialize", "SidePanel(0)", "SingleTournament(0)",
                     "MoveFromBoard", "ActivateHouse", "first:after"}));
  // Loaded already: refused although the lock is open.
  controller->LoadSceneBuild(Before("third"), After("third"), Refused("third"));
  EXPECT_EQ(calls.Take(), (Strings{"third:refused"}));
  EXPECT_TRUE(LogContains("it is loaded already"));

  // Leaving with the caller's delays.
  const double t0 = Now();
  // The two numbers are the delay before the unload and the time the lock is held after it:
  // unloaded at 1 s, open again at 1 + 3 = 4 s.
  controller->UnLoadSceneBuild(SceneType::Board, Before("map"), After("map"), 1.0f, 3.0f);
  EXPECT_EQ(calls.Take(), (Strings{"map:before"}));
  RunTo(t0, 0.95);
  EXPECT_TRUE(Loaded("Build"));
  RunTo(t0, 1.1);
  EXPECT_FALSE(Loaded("Build"));
  EXPECT_EQ(controller->ActiveScene(), SceneType::Board);
  EXPECT_EQ(calls.Take(), (Strings{"map:after"}));
  RunTo(t0, 3.95);
  EXPECT_FALSE(controller->canTransit());
  RunTo(t0, 4.15);
  EXPECT_TRUE(controller->canTransit());
}

TEST_F(SceneSwitchTest, ARefusedRequestRunsNoHookAndTellsItsCaller) {
  struct Case {
    const char* what;
    std::function<void(game::SceneController&)> setUp;
    std::function<void(game::SceneController&, Action)> request;
  };
  const Case cases[] = {
      {"a raid while another transition runs",
       [](game::SceneController& c) { c.LoadSceneLevelUp(SceneType::Board, nullptr, nullptr); },
       [](game::SceneController& c, Action refused) {
         c.LoadSceneShutdown(nullptr, nullptr, refused);
       }},
      {"an unload of a scene that is not loaded", [](game::SceneController&) {},
       [](game::SceneController& c, Action refused) {
         c.UnLoadSceneHeist(nullptr, nullptr, refused);
       }},
      {"the community chest while a heist loads",
       [](game::SceneController& c) { c.LoadSceneHeist(nullptr, nullptr); },
       [](game::SceneController& c, Action refused) {
         c.LoadSceneCommunityChest(nullptr, nullptr, 0, 2.5f, refused);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunFor(3);  // whatever ran before has ended
    c.setUp(*controller);
    // Drops what the set-up recorded, so anything left in the list afterwards was caused by the
    // refused request.
    calls.Take();
    int told = 0;
    c.request(*controller, [&] { ++told; });
    // Told exactly once, and already before the request returns, since no time is run in between.
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(calls.list.empty()) << "no hook ran: " << calls.list.front();
  }
}

TEST_F(SceneSwitchTest, TheLevelUpViewOpenedFromTheBuildViewUnloadsTheBuildScene) {
  controller->LoadSceneBuild(nullptr, nullptr);
  RunFor(0.1);
  ASSERT_TRUE(Loaded("Build"));
  calls.Take();

  const double t0 = Now();
  controller->LoadSceneLevelUp(SceneType::Build, Before("door"), After("door"));
  EXPECT_EQ(calls.Take(), (Strings{"door:before"})) << "from the build view: no stop overlay";
  RunTo(t0, 1.95);
  EXPECT_FALSE(Loaded("LevelUp"));
  RunTo(t0, 2.05);
  ASSERT_TRUE(Loaded("LevelUp"));
  EXPECT_EQ(controller->ActiveScene(), SceneType::LevelUp);
  EXPECT_EQ(calls.Take(), (Strings{"BuildManager::ChangeCityVolume(1)", "TopPanel(0)",
                                   "CloseNetworthTransition", "door:after"}));
  // The build scene is still loaded when the level-up scene arrives and goes only afterwards. That
  // late unload must not change the active scene, which stays LevelUp.
  RunFor(0.1);
  EXPECT_FALSE(Loaded("Build")) << "unloaded right after the level-up scene came";
  EXPECT_EQ(controller->ActiveScene(), SceneType::LevelUp);

  // Back to the build view's scene kind: the top bar comes back first.
  RunFor(0.1);
  const double t1 = Now();
  // The first argument decides what is restored: Build brings back the top bar, Board calls
  // BackToBoard as in the next test.
  controller->UnLoadSceneLevelUp(SceneType::Build, nullptr, After("back"));
  EXPECT_EQ(calls.Take(), (Strings{"TopPanel(1)"}));
  RunTo(t1, 1.1);
  EXPECT_FALSE(Loaded("LevelUp"));
  // The active scene is Build by kind, although the build scene itself was unloaded above and no
  // BuildManager call follows.
  EXPECT_EQ(controller->ActiveScene(), SceneType::Build);
  EXPECT_EQ(calls.Take(), (Strings{"CloseNetworthTransition", "back:after"}));
  // The lock opens between 1.5 and 1.7 s after the request, so it outlasts the unload here too.
  RunTo(t1, 1.5);
  EXPECT_FALSE(controller->canTransit());
  RunTo(t1, 1.7);
  EXPECT_TRUE(controller->canTransit());
}

TEST_F(SceneSwitchTest, TheLevelUpViewFromTheBoardHidesTheSideMenusAndGoesBackToTheBoard) {
  controller->LoadSceneLevelUp(SceneType::Board, nullptr, nullptr);
  EXPECT_EQ(calls.Take(), (Strings{"StopActions(0)"}));
  RunFor(2.1);
  // From the board the side and tournament panels have to be hidden here. Coming from the build
  // view this is not repeated, as opening that view has hidden them.
  EXPECT_EQ(calls.Take(), (Strings{"SidePanel(0)", "SingleTournament(0)", "TopPanel(0)",
                                   "CloseNetworthTransition"}));
  controller->UnLoadSceneLevelUp(SceneType::Board, nullptr, nullptr);
  // The board is brought back within the request, before the level-up scene is unloaded.
  EXPECT_EQ(calls.Take(), (Strings{"BackToBoard(0,0)"}));
  RunFor(1.1);
  EXPECT_EQ(controller->ActiveScene(), SceneType::Board);
}

TEST_F(SceneSwitchTest, TheCommunityChestUsesTheCallersDelays) {
  const double t0 = Now();
  controller->LoadSceneCommunityChest(Before("chest"), After("chest"), 0, 2.5f);
  EXPECT_EQ(calls.Take(), (Strings{"chest:before", "Music(8)"}));
  // The delays passed are 0 and 2.5, so the scene appears 2.5 s after the request.
  RunTo(t0, 2.45);
  EXPECT_FALSE(Loaded("CommunityChest"));
  RunTo(t0, 2.55);
  EXPECT_EQ(controller->ActiveScene(), SceneType::CommunityChest);
  EXPECT_EQ(calls.Take(), (Strings{"Environment(0)", "SidePanel(0)", "SingleTournament(0)",
                                   "TopPanel(0)", "CommunityChestController::SetupScene",
                                   "CommunityTransitionPanel::ClosePanel", "chest:after"}));

  const double t1 = Now();
  controller->UnLoadSceneCommunityChest(Before("chest"), After("chest"), 1.0f, 0.5f);
  // On the way back the caller's before hook runs after the music and the board calls, while on
  // loading it runs first.
  EXPECT_EQ(calls.Take(), (Strings{"Music(0)", "BackToBoard(0,0)", "chest:before"}));
  RunTo(t1, 1.1);
  EXPECT_FALSE(Loaded("CommunityChest"));
  EXPECT_EQ(controller->ActiveScene(), SceneType::Board);
  EXPECT_EQ(calls.Take(), (Strings{"CommunityTransitionPanel::ClosePanel", "chest:after"}));
  // Unloaded at 1 s and held for another 0.5 s, so the lock opens at 1.5 s.
  RunTo(t1, 1.45);
  EXPECT_FALSE(controller->canTransit());
  RunTo(t1, 1.65);
  EXPECT_TRUE(controller->canTransit());
}

TEST_F(SceneSwitchTest, ALoadThatNeverCompletesIsAbandonedAfterTheTimeoutAndReleasesTheLock) {
  // Another load holds the engine's queue, so this one can never finish.
  engine().scenes().RegisterScene("Blocker", [](engine::Scene& s) { s.CreateGameObject("x"); });
  auto blocker = engine().scenes().LoadSceneAsync("Blocker", engine::LoadSceneMode::Additive);
  // Keeps the blocker from completing until the test sets this back to true further down.
  blocker->allowSceneActivation = false;

  controller->LoadSceneShutdown(nullptr, nullptr, Refused("railroad"));
  calls.Take();
  // The timeout counts from 4.6 s, when the scene should have appeared. This stops 0.2 s short of
  // it, and the next step of 0.4 s ends 0.2 s past it.
  RunFor(4.6 + game::SceneController::kOperationTimeout - 0.2);
  EXPECT_FALSE(controller->canTransit());
  EXPECT_TRUE(calls.list.empty());
  RunFor(0.4);
  EXPECT_TRUE(controller->canTransit());
  EXPECT_EQ(controller->ActiveScene(), SceneType::Board);
  // Giving up undoes the start: clouds away, music back to 0 and StopActions(1) against the
  // earlier StopActions(0). The refused callback is used here although the request was accepted at
  // first.
  EXPECT_EQ(calls.Take(),
            (Strings{"ClosePanelIE", "Music(0)", "StopActions(1)", "railroad:refused"}))
      << "the clouds lift and the caller gets its gate back";
  EXPECT_TRUE(LogContains("'ShutDown' did not finish loading within"));

  // Should the engine finish it after all, the scene goes again.
  blocker->allowSceneActivation = true;
  // The blocked load now completes late. Its scene must be unloaded again, because the controller
  // has already gone back to the board.
  RunFor(0.2);
  EXPECT_FALSE(Loaded("ShutDown"));
  EXPECT_TRUE(LogContains("loaded after it was abandoned"));
  controller->LoadSceneBuild(Before("build"), nullptr);
  EXPECT_EQ(calls.Take(), (Strings{"build:before"})) << "later transitions run";
}

TEST_F(SceneSwitchTest, AScenesWithNothingInItIsUnloadedAndTheCallerTold) {
  // Registers Heist again with a builder that creates no objects, so the load itself succeeds but
  // the scene is empty.
  engine().scenes().RegisterScene("Heist", [](engine::Scene&) {});
  controller->LoadSceneHeist(Before("railroad"), After("railroad"), Refused("railroad"));
  calls.Take();
  // Just past the moment a heist scene would appear. The lock is already open and the caller told;
  // that the empty scene is gone is checked 0.1 s later.
  RunFor(4.5);
  EXPECT_TRUE(controller->canTransit());
  EXPECT_EQ(controller->ActiveScene(), SceneType::Board);
  EXPECT_EQ(calls.Take(),
            (Strings{"ClosePanelIE", "Music(0)", "StopActions(1)", "railroad:refused"}));
  RunFor(0.1);
  EXPECT_FALSE(Loaded("Heist"));
  EXPECT_TRUE(LogContains("'Heist' has nothing in it yet"));
}

TEST_F(SceneSwitchTest, AnUnknownSceneIsAbandonedWithItsCallerTold) {
  controller->SceneBuild = game::SceneField("NoSuchScene");
  controller->LoadSceneBuild(Before("build"), After("build"), Refused("build"));
  RunFor(0.1);
  // The before hook has run by the time the load fails, so the caller needs the refused callback
  // to undo it. The after hook does not run.
  EXPECT_EQ(calls.Take(), (Strings{"build:before", "build:refused"}));
  EXPECT_TRUE(controller->canTransit());
}

}  // namespace
}  // namespace scenetest

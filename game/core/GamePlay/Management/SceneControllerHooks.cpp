// Each scene's fixed hooks around the caller's actions, and its timings.

#include <utility>

#include "engine/core/Log.h"
#include "game/core/Features/Board/ITutorialManager.h"
#include "game/core/Features/City/IBuildManager.h"
#include "game/core/Features/City/IHeistManager.h"
#include "game/core/Features/City/INextHeistController.h"
#include "game/core/Features/City/IShutdownManager.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Social/ICommunityChestController.h"
#include "game/core/Features/Social/ICommunityTransitionPanel.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/Features/Ui/IStopActionsManager.h"
#include "game/core/Features/Ui/ITransitionPanelManager.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/SceneController.h"
#include "game/core/config/RivalsDataSO.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {

// Shutdown: loading starts 1 s after the request, the scene shows at 4.6 s;
// the unload starts 1.2 s after its request and the lock stays 1.5 s after.
constexpr float kShutdownLoadDelay = 1.0f;
// The load is requested 1 s in and its activation is then held for the other 4.6 - 1.0 = 3.6 s.
// LoadRoutine subtracts the delay from this time, so it has to stay above the load delay.
constexpr float kShutdownTransitionTime = 4.6f;
constexpr float kHeistLoadDelay = 1.0f;
constexpr float kHeistTransitionTime = 4.4f;
constexpr float kRaidUnloadDelay = 1.2f;
// Counted from the end of the unload. The lock is still closed while the after-unload action runs,
// so a transition requested from inside that action is refused.
constexpr float kRaidLockAfterUnload = 1.5f;
constexpr float kLevelUpLoadDelay = 1.0f;
// Leaves 2.0 - 1.0 = 1 s between the load request to the engine and the moment the scene may
// become active.
constexpr float kLevelUpTransitionTime = 2.0f;
constexpr float kLevelUpUnloadDelay = 1.0f;
constexpr float kLevelUpLockAfterUnload = 0.5f;

using Action = ISceneController::Action;

void PlayMusic(MusicType music) {
  ISoundManager::Current().PlayMusic(music);
}

// Does nothing when the panels have no stop overlay. The load hooks pass false to it, and the
// abandon hooks pass true to undo that.
void SetStopOverlay(bool state) {
  if (IStopActionsManager* overlay = IUiPanels::Current().stopActionsManager())
    overlay->SetPanelState(state);
}

void CloseNetworthTransition() {
  if (ITransitionPanelManager* transitions = IUiPanels::Current().transitionPanelManager())
    transitions->CloseNetworthTransition();
}

// Both the transition manager and its community panel may be absent; either way there is nothing
// to close.
void CloseCommunityTransition() {
  ITransitionPanelManager* transitions = IUiPanels::Current().transitionPanelManager();
  if (ICommunityTransitionPanel* curtain =
          transitions ? transitions->CommunityTransitionPanel() : nullptr)
    curtain->ClosePanel();
}

// The board's HUD parts a raid or the level-up view hides.
void HideBoardHud(bool topPanel) {
  IUiBoardView& ui = IUiBoardView::Current();
  // The level-up load passes false because it hides the top panel itself, whichever scene it came
  // from.
  if (topPanel) ui.SetActiveBoardTopPanel(false);
  ui.SetActiveSidePanel(false);
  ui.ActiveSingleTournamentPanel(false);
}

void SendNetworthNavigation(const char* behaviour) {
  DataManager* data = DataManager::Instance();
  // Without a data manager the event is still sent, with city 0.
  Vevivediv::SendNavigationEvent(behaviour, "NWPanel", {{"City", data ? data->GetCityLevel() : 0}});
}

// Joins a scene's own clean-up to the caller's action, clean-up first, so the caller is told when
// the screen is already being uncovered. The result serves as the `abandoned` action of an
// accepted request. A refused request gets the plain `refused` action instead, because its
// before-hooks never ran and there is nothing to undo. Either part may be empty.
Action WithRefused(Action own, Action refused) {
  return [own = std::move(own), refused = std::move(refused)] {
    if (own) own();
    if (refused) refused();
  };
}

}  // namespace

// The closing runs as a coroutine of this component, so the call returns before the cover is gone.
// A routine that is not valid is not started.
void SceneController::StartClosingTransition() {
  ITransitionPanelManager* transitions = IUiPanels::Current().transitionPanelManager();
  if (transitions == nullptr) return;
  engine::Routine close = transitions->ClosePanelIE();
  if (close.Valid()) StartCoroutine(std::move(close));
}

// Picks the picture for the cloud transition and opens it. Once the tutorial was seen the picture
// is the current heist or shutdown rival's; before that it comes from the rivals table at
// `tutorialRival`, and `heistRival` has no effect. The index must not be negative, and rival 147
// needs a table of at least 148 entries. The transition opens even when no picture was found.
void SceneController::OpenRaidTransition(TransitionType type, bool tutorialSeen, int tutorialRival,
                                         bool heistRival) {
  std::string avatar;
  if (DataManager* data = DataManager::Instance()) {
    if (tutorialSeen) {
      avatar =
          heistRival ? data->GetHeistRivalInfo().picture : data->GetShutdownRivalInfo().picture;
    } else if (data->rivalsDataSO != nullptr &&
               tutorialRival < int(data->rivalsDataSO->rivalInfos.size())) {
      // The tutorial's raid always shows the same rival.
      avatar = data->rivalsDataSO->rivalInfos[std::size_t(tutorialRival)].profileSprite;
    } else {
      engine::Log::Warning("Scene switch: the rivals table has no entry ", tutorialRival,
                           "; the raid transition shows no picture");
    }
  }
  if (ITransitionPanelManager* transitions = IUiPanels::Current().transitionPanelManager())
    transitions->OpenCloudTransition(type, avatar);
}

// Undoes what the raid loads' before-hooks did: cover, loading music and stop overlay. The HUD and
// `activeScene_` need no repair, since the after-hooks that change them do not run for an
// abandoned load.
void SceneController::UncoverAbandonedRaid() {
  StartClosingTransition();
  PlayMusic(MusicType::Main_Scene);
  SetStopOverlay(true);
}

// ---- Build ------------------------------------------------------------------------

void SceneController::LoadSceneBuild(Action beforeLoadAction, Action afterLoadAction,
                                     Action refused) {
  // Runs when the scene has loaded and is not empty. The lock is already open by then, so the
  // caller's action, which comes last, may start the next transition.
  Action after = [this, afterLoadAction = std::move(afterLoadAction)] {
    activeScene_ = SceneType::Build;
    GameManager* hub = GameManager::instance();
    // With no hub or no build manager the initialization is skipped and the view still opens.
    if (IBuildManager* build = hub ? hub->buildManager().Get() : nullptr) build->Initialize();
    IUiBoardView& ui = IUiBoardView::Current();
    ui.SetActiveSidePanel(false);
    ui.ActiveSingleTournamentPanel(false);
    ui.MoveFromBoard();
    ui.ActivateHouse();
    if (afterLoadAction) afterLoadAction();
  };
  // With a transition time of 0 activation is not held back, so the scene shows as soon as it is
  // loaded. There is no fixed before-hook, so an abandoned load has nothing to undo but telling
  // the caller. `refused` is copied, not moved, because the refusal branch needs it after the
  // call.
  if (!LoadScene(SceneBuild, std::move(beforeLoadAction), std::move(after), 0, 0, refused))
    Refused("load", SceneBuild, refused);
}

void SceneController::UnLoadSceneBuild(SceneType newActiveScene, Action beforeUnloadAction,
                                       Action afterUnloadAction, float unloadDelay,
                                       float transitionDelay, Action refused) {
  // The target scene is a parameter because the build view is also left for the level-up view, not
  // just for the board.
  Action after = [this, newActiveScene, afterUnloadAction = std::move(afterUnloadAction)] {
    activeScene_ = newActiveScene;
    if (afterUnloadAction) afterUnloadAction();
  };
  if (!UnloadScene(SceneBuild, std::move(beforeUnloadAction), std::move(after), unloadDelay,
                   transitionDelay, refused))
    Refused("unload", SceneBuild, refused);
}

// ---- Shutdown ---------------------------------------------------------------------

void SceneController::LoadSceneShutdown(Action beforeLoadAction, Action afterLoadAction,
                                        Action refused) {
  // LoadScene runs this at once, after taking the lock and before the load delay, so the cover
  // starts opening a full second before loading begins.
  Action before = [this, beforeLoadAction = std::move(beforeLoadAction)] {
    PlayMusic(MusicType::Shutdown_Loading);
    DataManager* data = DataManager::Instance();
    // A missing data manager counts as a tutorial not yet seen.
    OpenRaidTransition(TransitionType::Shutdown, data && data->GetSeeShutdownTutorial() != 0,
                       kShutdownTutorialRival, false);
    SetStopOverlay(false);
    if (beforeLoadAction) beforeLoadAction();
  };
  Action after = [this, afterLoadAction = std::move(afterLoadAction)] {
    activeScene_ = SceneType::ShutDown;
    PlayMusic(MusicType::Shutdown_Scene);
    GameManager* hub = GameManager::instance();
    if (IShutdownManager* raid = hub ? hub->shutDownManager().Get() : nullptr) raid->Initialize();
    HideBoardHud(true);
    IUiBoardView::Current().MoveFromBoard();
    DataManager* data = DataManager::Instance();
    // Each way through here must end with the cover closing, either by StartClosingTransition or
    // by a tutorial that is active; otherwise the raid stays hidden behind it.
    if (data && data->GetSeeShutdownTutorial() != 0) {
      StartClosingTransition();
    } else if (hub && hub->tutorialManager) {
      // The tutorial uncovers the screen itself; when none starts, the screen
      // is uncovered here.
      hub->tutorialManager->StartTutorial(config::TutorialType::Shutdown, -1);
      if (!hub->tutorialManager->IsActive()) StartClosingTransition();
    } else {
      StartClosingTransition();
    }
    if (afterLoadAction) afterLoadAction();
  };
  // The clean-up is handed over for the abandoned case: a timeout, an unknown scene or an empty
  // one.
  if (!LoadScene(SceneShutdown, std::move(before), std::move(after), kShutdownTransitionTime,
                 kShutdownLoadDelay, WithRefused([this] { UncoverAbandonedRaid(); }, refused)))
    Refused("load", SceneShutdown, refused);
}

void SceneController::UnLoadSceneShutdown(Action beforeUnloadAction, Action afterUnloadAction,
                                          Action refused) {
  // The cover opens at the request and the unload starts 1.2 s later, so the raid scene stays
  // loaded while the cover comes up.
  Action before = [beforeUnloadAction = std::move(beforeUnloadAction)] {
    if (ITransitionPanelManager* transitions = IUiPanels::Current().transitionPanelManager())
      transitions->OpenCloudTransition(TransitionType::BackFromRaid, "");
    if (beforeUnloadAction) beforeUnloadAction();
  };
  // The board's music and HUD return before the cover starts to close, and the caller's action
  // runs after both.
  Action after = [this, afterUnloadAction = std::move(afterUnloadAction)] {
    activeScene_ = SceneType::Board;
    PlayMusic(MusicType::Main_Scene);
    IUiBoardView::Current().BackToBoard(false, false);
    StartClosingTransition();
    if (afterUnloadAction) afterUnloadAction();
    if (GameManager* hub = GameManager::instance()) hub->GarbageCollector();
  };
  // An unload given up after the timeout only closes the cover again and tells the caller.
  // `activeScene_` then still names the raid, because the after-hook did not run.
  if (!UnloadScene(SceneShutdown, std::move(before), std::move(after), kRaidUnloadDelay,
                   kRaidLockAfterUnload,
                   WithRefused([this] { StartClosingTransition(); }, refused)))
    Refused("unload", SceneShutdown, refused);
}

// ---- Heist ------------------------------------------------------------------------

void SceneController::LoadSceneHeist(Action beforeLoadAction, Action afterLoadAction,
                                     Action refused) {
  Action before = [this, beforeLoadAction = std::move(beforeLoadAction)] {
    PlayMusic(MusicType::Heist_Loading);
    GameManager* hub = GameManager::instance();
    // Without a hub or a next-heist controller the raid opens with the ordinary heist transition.
    const bool mega =
        hub && hub->nextHeistController && hub->nextHeistController->ShouldUserEnterMegaHeist();
    DataManager* data = DataManager::Instance();
    // The last argument selects the heist rival's picture over the shutdown rival's.
    OpenRaidTransition(mega ? TransitionType::MegaHeist : TransitionType::Heist,
                       data && data->GetSeeHeistTutorial() != 0, kHeistTutorialRival, true);
    SetStopOverlay(false);
    if (beforeLoadAction) beforeLoadAction();
  };
  Action after = [this, afterLoadAction = std::move(afterLoadAction)] {
    activeScene_ = SceneType::Heist;
    PlayMusic(MusicType::Heist_Scene);
    GameManager* hub = GameManager::instance();
    if (IHeistManager* raid = hub ? hub->heistManager().Get() : nullptr) raid->Initialize();
    HideBoardHud(true);
    IUiBoardView::Current().MoveFromBoard();
    // Before the heist tutorial was seen a running tutorial uncovers the
    // screen; with none running the screen is uncovered here.
    DataManager* data = DataManager::Instance();
    // Unlike the shutdown load, this hook starts no tutorial; it looks at whether one is already
    // active, which the heist manager's initialization just above had the chance to bring about.
    const bool tutorialRuns = hub && hub->tutorialManager && hub->tutorialManager->IsActive();
    // The cover is left to the tutorial in one case: the heist tutorial is unseen and a tutorial
    // is running. Seen, or unseen with none running, closes it here.
    if ((data && data->GetSeeHeistTutorial() != 0) || !tutorialRuns) StartClosingTransition();
    if (afterLoadAction) afterLoadAction();
  };
  if (!LoadScene(SceneHeist, std::move(before), std::move(after), kHeistTransitionTime,
                 kHeistLoadDelay, WithRefused([this] { UncoverAbandonedRaid(); }, refused)))
    Refused("load", SceneHeist, refused);
}

void SceneController::UnLoadSceneHeist(Action beforeUnloadAction, Action afterUnloadAction,
                                       Action refused) {
  Action before = [beforeUnloadAction = std::move(beforeUnloadAction)] {
    if (ITransitionPanelManager* transitions = IUiPanels::Current().transitionPanelManager())
      transitions->OpenCloudTransition(TransitionType::BackFromRaid, "");
    if (beforeUnloadAction) beforeUnloadAction();
  };
  Action after = [this, afterUnloadAction = std::move(afterUnloadAction)] {
    activeScene_ = SceneType::Board;
    PlayMusic(MusicType::Main_Scene);
    GameManager* hub = GameManager::instance();
    // The next heist is prepared on leaving this one, before the caller's action, so that action
    // already finds the new rival and reward.
    if (hub && hub->nextHeistController) {
      hub->nextHeistController->UpdateRivalIndex();
      hub->nextHeistController->UpdateReward();
    }
    IUiBoardView::Current().BackToBoard(false, false);
    StartClosingTransition();
    if (afterUnloadAction) afterUnloadAction();
    if (hub) hub->GarbageCollector();
  };
  if (!UnloadScene(SceneHeist, std::move(before), std::move(after), kRaidUnloadDelay,
                   kRaidLockAfterUnload,
                   WithRefused([this] { StartClosingTransition(); }, refused)))
    Refused("unload", SceneHeist, refused);
}

// ---- Level-up (net-worth view) ----------------------------------------------------------

void SceneController::LoadSceneLevelUp(SceneType currentScene, Action beforeLoadAction,
                                       Action afterLoadAction, Action refused) {
  // The origin is fixed at the request and captured by value, since the hooks run up to seconds
  // later. Coming from a scene that is neither board nor build skips both the overlay change and
  // the build unload.
  const bool fromBoard = currentScene == SceneType::Board;
  const bool fromBuild = currentScene == SceneType::Build;
  Action before = [fromBoard, beforeLoadAction = std::move(beforeLoadAction)] {
    if (fromBoard) SetStopOverlay(false);
    if (beforeLoadAction) beforeLoadAction();
  };
  Action after = [this, fromBoard, fromBuild, afterLoadAction = std::move(afterLoadAction)] {
    if (fromBoard) HideBoardHud(false);
    // The build view is unloaded only now, when the level-up scene has taken its place. This works
    // because the load has already released the lock. The unload takes it again, so coming from
    // the build view, a transition requested by the caller's action below is refused.
    if (fromBuild) {
      GameManager* hub = GameManager::instance();
      UnLoadSceneBuild(
          SceneType::LevelUp,
          [hub] {
            if (IBuildManager* build = hub ? hub->buildManager().Get() : nullptr)
              build->ChangeCityVolume(true);
          },
          nullptr, 0, 0);
    }
    IUiBoardView::Current().SetActiveBoardTopPanel(false);
    CloseNetworthTransition();
    // The build unload may complete after this line and write the active scene again, which is why
    // it is given LevelUp as its target.
    activeScene_ = SceneType::LevelUp;
    SendNetworthNavigation("Open");
    if (afterLoadAction) afterLoadAction();
  };
  // The HUD is not touched here, because it is hidden in the after-hook, which an abandoned load
  // never reaches.
  Action abandoned = [fromBoard] {
    // The door the caller closed over the screen opens again.
    CloseNetworthTransition();
    if (fromBoard) SetStopOverlay(true);
  };
  if (!LoadScene(SceneLevelUp, std::move(before), std::move(after), kLevelUpTransitionTime,
                 kLevelUpLoadDelay, WithRefused(std::move(abandoned), refused)))
    Refused("load", SceneLevelUp, refused);
}

void SceneController::UnLoadSceneLevelUp(SceneType newActiveScene, Action beforeUnloadAction,
                                         Action afterUnloadAction, Action refused) {
  // The HUD changes at the request, a second before the unload begins. A return to the board
  // restores the board view; any other target gets just the top panel back.
  Action before = [newActiveScene, beforeUnloadAction = std::move(beforeUnloadAction)] {
    if (newActiveScene == SceneType::Board) {
      IUiBoardView::Current().BackToBoard(false, false);
    } else {
      IUiBoardView::Current().SetActiveBoardTopPanel(true);
    }
    if (beforeUnloadAction) beforeUnloadAction();
  };
  Action after = [this, newActiveScene, afterUnloadAction = std::move(afterUnloadAction)] {
    CloseNetworthTransition();
    activeScene_ = newActiveScene;
    SendNetworthNavigation("Close");
    if (afterUnloadAction) afterUnloadAction();
  };
  // CloseNetworthTransition is itself the clean-up, so an abandoned unload does not leave the
  // screen covered.
  if (!UnloadScene(SceneLevelUp, std::move(before), std::move(after), kLevelUpUnloadDelay,
                   kLevelUpLockAfterUnload, WithRefused(CloseNetworthTransition, refused)))
    Refused("unload", SceneLevelUp, refused);
}

// ---- Community chest --------------------------------------------------------------------

void SceneController::LoadSceneCommunityChest(Action beforeLoadAction, Action afterLoadAction,
                                              float loadDelay, float transitionDelay,
                                              Action refused) {
  // No curtain is opened here, though completion and abandonment both close one; opening it is
  // left to the caller's action or to the caller beforehand.
  Action before = [beforeLoadAction = std::move(beforeLoadAction)] {
    if (beforeLoadAction) beforeLoadAction();
    PlayMusic(MusicType::CommunityChest);
  };
  // The HUD is hidden and the chest scene set up before the curtain closes, so the player does not
  // see a half-prepared scene. During SetupScene `ActiveScene` still names the previous scene.
  Action after = [this, afterLoadAction = std::move(afterLoadAction)] {
    IUiBoardView& ui = IUiBoardView::Current();
    ui.SetEnvironmentState(false);
    ui.SetActiveSidePanel(false);
    ui.ActiveSingleTournamentPanel(false);
    ui.SetActiveBoardTopPanel(false);
    GameManager* hub = GameManager::instance();
    if (hub && hub->communityChestController) hub->communityChestController->SetupScene();
    activeScene_ = SceneType::CommunityChest;
    CloseCommunityTransition();
    if (afterLoadAction) afterLoadAction();
  };
  Action abandoned = [] {
    PlayMusic(MusicType::Main_Scene);
    CloseCommunityTransition();
  };
  // LoadScene takes the transition time before the delay, the reverse of this method's parameters.
  // `transitionDelay` counts from the request: with a load delay of 1 and a transition delay of 3,
  // activation is held for 2 s. A value of 0 means no hold at all.
  if (!LoadScene(SceneCommunityChest, std::move(before), std::move(after), transitionDelay,
                 loadDelay, WithRefused(std::move(abandoned), refused)))
    Refused("load", SceneCommunityChest, refused);
}

void SceneController::UnLoadSceneCommunityChest(Action beforeUnloadAction, Action afterUnloadAction,
                                                float unloadDelay, float transitionDelay,
                                                Action refused) {
  // Music and board view return at the request, before `unloadDelay` has passed, whereas the raids
  // wait for the unload to complete.
  Action before = [beforeUnloadAction = std::move(beforeUnloadAction)] {
    PlayMusic(MusicType::Main_Scene);
    IUiBoardView::Current().BackToBoard(false, false);
    if (beforeUnloadAction) beforeUnloadAction();
  };
  Action after = [this, afterUnloadAction = std::move(afterUnloadAction)] {
    activeScene_ = SceneType::Board;
    CloseCommunityTransition();
    if (afterUnloadAction) afterUnloadAction();
  };
  // Here `transitionDelay` is how long the lock stays closed after the unload, not an activation
  // time as in the load.
  if (!UnloadScene(SceneCommunityChest, std::move(before), std::move(after), unloadDelay,
                   transitionDelay, WithRefused(CloseCommunityTransition, refused)))
    Refused("unload", SceneCommunityChest, refused);
}

}  // namespace game

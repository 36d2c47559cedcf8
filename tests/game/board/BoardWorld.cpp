/*
 * Builds a complete gameplay scene on a fresh engine for one test and drives it without a window.
 * The constructor sets up process-wide services first, then preferences and configuration, then
 * the engine and the state store, and last the scene, whose first frame it runs itself. From there
 * a test rolls with chosen faces and runs virtual time until the board is idle, while waiting
 * cards and jail rolls are played for it. Preferences live in a file in the given folder, so state
 * passes from one world to the next only through that folder.
 */
#include "tests/game/board/BoardWorld.h"

#include "game/board/Board/BoardManager.h"
#include "game/board/Board/DiceManager.h"
#include "game/board/RandomCard/CardManager.h"
#include "game/board/RandomCard/RandomCardScript.h"
#include "game/board/TileAction/JailManager.h"

#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "engine/scene/Scene.h"
#include "game/analytics/Integration/VevivedivScript.h"
#include "game/social/CommunityChest/CommunityChestController.h"
#include "tests/game/config/ShippedConfig.h"
#include "tests/support/TutorialsSeen.h"

namespace boardtest {

BoardWorld::BoardWorld(const std::filesystem::path& dataDir, WorldOptions options,
                       FirstFrameAction duringFirstFrame) {
  // Registry and log are shared by the whole process, so building a second world wipes what a
  // living first one registered. One world must be gone before the next starts.
  engine::Registry::Reset();
  engine::Log::Reset();
  engine::Log::ClearSinks();
  log_ = std::make_shared<engine::RingSink>(20000);
  engine::Log::AddSink(log_);
  paths_.dataDir = dataDir;
  paths_.assetDir = std::filesystem::path(GAME_SOURCE_DIR) / "assets";
  prefs_ = std::make_unique<platform::PlayerPrefs>(dataDir / "prefs.sqlite");
  content_ = std::make_unique<platform::content::ContentSystem>(
      platform::content::ContentSystem::DefaultOptions(paths_), http_);
  content_->Start();
  // The registry keeps plain addresses of this object's members, which is why the destructor
  // empties it before those members are freed.
  engine::Registry::Set<platform::AppPaths>(&paths_);
  engine::Registry::Set<platform::PlayerPrefs>(prefs_.get());
  outsideServices_ = testsupport::RecordOutsideEvents(analytics_);
  sdk_ = std::make_unique<testsupport::VevivedivRecorder>();
  // An install whose level-up rewards were already repaired, so the hub's
  // start leaves the saved bonuses alone.
  if (!prefs_->HasKey(game::GameManager::kResetLevelUpKey)) {
    prefs_->SetInt(game::GameManager::kResetLevelUpKey, 1);
    prefs_->Save();
  }
  if (options.tutorialsSeen) {
    testsupport::MarkTutorialsSeen(*prefs_);
    prefs_->Save();
  }
  if (options.savedState) {
    // Runs after the tutorial marks, so a test can overwrite or delete them. It also runs for a
    // restarted world, where its values replace what the earlier world saved under the same keys.
    options.savedState(*prefs_);
    prefs_->Save();
  }
  assets_ = std::make_shared<game::config::ConfigAssets>(configtest::ShippedAssets());
  if (options.tweakConfig) options.tweakConfig(*assets_);

  engine::EngineOptions engineOptions;
  engineOptions.virtualTime = true;
  engineOptions.seed = options.seed;
  engineOptions.startUtc = engine::DateTime(2026, 1, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);
  engine_ = std::make_unique<engine::Engine>(engineOptions);
  // A host wins over withPointer when both are set. If none can be created the test is marked
  // failed, but construction goes on and host() stays null.
  if (options.withHost) {
    engine::DesktopHostOptions hostOptions;
    hostOptions.headless = true;
    hostOptions.audio = false;
    hostOptions.drawHeadlessFrames = options.drawFrames;
    std::string error;
    host_ = engine::DesktopHost::Create(*engine_, hostOptions, &error);
    if (!host_) ADD_FAILURE() << "no headless host: " << error;
  } else if (options.withPointer) {
    auto* ui = engine_->Adopt(std::make_unique<engine::ui::UiSystem>(*engine_, nullptr));
    engine_->Adopt(std::make_unique<engine::EventSystem>(*engine_, ui));
  }

  data_ = engine_->CreateGameObject("DataManager")->AddComponent<game::DataManager>();
  data_->SetConfigAssets(assets_);
  // The suite's builds are tester builds: the testers' switches steer play.
  data_->testerBuild = true;
  if (options.saveIntervalSeconds > 0) data_->SaveIntervalInSeconds = options.saveIntervalSeconds;

  game::ISceneController* sceneController = options.sceneController;
  const bool uiShell = options.uiShell;
  // The builder fills hub_, parts_ and shell_, which the accessors hand out unchecked, so nothing
  // may use them before the scene has loaded. shell_ stays default-built unless uiShell is set.
  engine_->scenes().RegisterScene(
      "Gameplay", [this, sceneController, uiShell](engine::Scene& scene) {
        engine::GameObject* hubObject = scene.CreateGameObject("GameManager");
        hub_ = hubObject->AddComponent<game::GameManager>();
        hub_->currencyManager = hubObject->AddComponent<game::CurrencyManager>();
        hub_->communityChestController = hubObject->AddComponent<game::CommunityChestController>();
        hub_->vevivedivScript = hubObject->AddComponent<game::VevivedivScript>();
        hub_->sceneController = sceneController;
        game::BoardSceneOptions boardOptions;
        boardOptions.content = content_.get();
        parts_ = game::BuildBoardScene(scene, *hub_, boardOptions);
        if (uiShell) shell_ = game::BuildUiShell(scene, *hub_);
      });
  engine_->scenes().LoadScene("Gameplay");
  if (duringFirstFrame) {
    // The hook's id is known only once AddFrameHook returns, so the lambda reads it through a
    // shared int. It unhooks itself before acting, so an action that runs frames of its own is not
    // entered again.
    auto hook = std::make_shared<int>(0);
    *hook = engine_->AddFrameHook(engine::FramePhase::BeforeUpdate,
                                  [this, hook, action = std::move(duringFirstFrame)] {
                                    engine_->RemoveFrameHook(*hook);
                                    action(*this);
                                  });
  }
  engine_->Frame();  // every component started
}

BoardWorld::~BoardWorld() {
  // Scene objects go first, while engine, registry and preferences still exist. The host is built
  // on the engine, so it has to be released before it.
  engine_->scenes().UnloadEverything();
  host_.reset();
  engine_.reset();
  engine::Registry::Reset();
  engine::Log::Reset();
}

bool BoardWorld::RunUntilIdle(double maxSeconds) {
  return engine_->RunUntil(
      [this] {
        PlayFlows();
        return !board().IsWalking() && hub().canRollAgain;
      },
      maxSeconds);
}

// Taps the card directly, not through the card button, and leaves a card that is not clickable yet
// for a later call.
void BoardWorld::PlayFlows() {
  if (game::CardManager* cards = parts_.cardManager)
    if (game::RandomCardScript* card = cards->CurrentCard(); card && card->clickable)
      card->Clicked();
  if (game::JailManager* jail = parts_.jailManager; jail && jail->canRoll) jail->RollForJail();
}

// Tells an accepted roll by the dice total: from 100 dice, 99 right after the call gives true, an
// unchanged 100 gives false. The preset-dice switch stays on in the preferences afterwards.
bool BoardWorld::RollWithFaces(int first, int second) {
  prefs_->SetInt(game::DiceManager::kCustomDiceTestKey, 1);
  dice().SetRollNumber1(first);
  dice().SetRollNumber2(second);
  const int before = data_->GetTotalDice();
  hub().RollDice();
  return data_->GetTotalDice() != before;
}

}  // namespace boardtest

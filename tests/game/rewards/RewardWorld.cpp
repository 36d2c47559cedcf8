#include "tests/game/rewards/RewardWorld.h"

#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/board/Board/BoardScene.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/config/PawnDataSO.h"
#include "game/rewards/RewardPanel/RewardManager.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerLiveOps.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/rewards/RewardPanel/RewardManagerPawnLocked.h"
#include "game/rewards/RewardPanel/RewardManagerPowerup.h"
#include "game/rewards/RewardPanel/RewardManagerQuickWinToken.h"
#include "game/rewards/RewardPanel/RewardPanelLook.h"
#include "game/ui/Panels/PanelLoadManager.h"
#include "tests/game/config/ShippedConfig.h"
#include "tests/support/TutorialsSeen.h"

namespace rewardtest {

RewardWorld::RewardWorld(const std::filesystem::path& dataDir, WorldOptions options) {
  // Registry and log are shared by the whole process, so whatever an earlier world left there is
  // cleared first.
  engine::Registry::Reset();
  engine::Log::Reset();
  engine::Log::ClearSinks();
  log_ = std::make_shared<engine::RingSink>(20000);
  engine::Log::AddSink(log_);
  paths_.dataDir = dataDir;
  paths_.assetDir = std::filesystem::path(GAME_SOURCE_DIR) / "assets";
  prefs_ = std::make_unique<platform::PlayerPrefs>(dataDir / "prefs.sqlite");
  // The registry is given plain pointers to members of this world, which is why the destructor
  // resets it before they go.
  engine::Registry::Set<platform::AppPaths>(&paths_);
  engine::Registry::Set<platform::PlayerPrefs>(prefs_.get());
  sound.Install();
  // Written only when the key is missing, so a restart on the same folder keeps the value already
  // saved.
  if (!prefs_->HasKey(game::GameManager::kResetLevelUpKey)) {
    prefs_->SetInt(game::GameManager::kResetLevelUpKey, 1);
    prefs_->Save();
  }
  if (options.tutorialsSeen) {
    testsupport::MarkTutorialsSeen(*prefs_);
    prefs_->Save();
  }
  // Runs after the tutorial marks so that a test can override them, and before the DataManager
  // exists. It runs for each world given this option, so passing it to a restart writes the state
  // again.
  if (options.savedState) {
    options.savedState(*prefs_);
    prefs_->Save();
  }
  assets_ = std::make_shared<game::config::ConfigAssets>(configtest::ShippedAssets());
  if (options.tweakConfig) options.tweakConfig(*assets_);
  album.sets = assets_->albumDataSO.albums.at(0).sets;
  pawns.themes = &assets_->pawnDataSO;

  engine::EngineOptions engineOptions;
  // With virtual time, a fixed seed and a fixed start, runs are repeatable. A restarted world
  // begins at the same moment as the first, not where that one stopped.
  engineOptions.virtualTime = true;
  engineOptions.seed = options.seed;
  engineOptions.startUtc = engine::DateTime(2026, 1, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);
  engine_ = std::make_unique<engine::Engine>(engineOptions);
  if (options.withHost) {
    engine::DesktopHostOptions hostOptions;
    hostOptions.headless = true;
    hostOptions.audio = false;
    std::string error;
    host_ = engine::DesktopHost::Create(*engine_, hostOptions, &error);
    // A constructor cannot use the fatal assertions, so the failure is recorded and building goes
    // on; host() then returns null.
    if (!host_) ADD_FAILURE() << "no headless host: " << error;
  } else if (options.withPointer) {
    // The event system takes the UI system, so that one is created first. With a host this branch
    // is skipped, even if withPointer is set as well.
    auto* ui = engine_->Adopt(std::make_unique<engine::ui::UiSystem>(*engine_, nullptr));
    engine_->Adopt(std::make_unique<engine::EventSystem>(*engine_, ui));
  }
  if (options.withBoard) {
    // Started before the scene is loaded because the board is built with a pointer to it.
    content_ = std::make_unique<platform::content::ContentSystem>(
        platform::content::ContentSystem::DefaultOptions(paths_), http_);
    content_->Start();
  }

  data_ = engine_->CreateGameObject("DataManager")->AddComponent<game::DataManager>();
  data_->SetConfigAssets(assets_);
  // The suite's builds are tester builds: the testers' switches steer play.
  data_->testerBuild = true;

  // The callback is stored in the engine and outlives the constructor's parameter, so it holds its
  // own copy of the options.
  engine_->scenes().RegisterScene("Gameplay", [this, options](engine::Scene& scene) {
    engine::GameObject* hubObject = scene.CreateGameObject("GameManager");
    hub_ = hubObject->AddComponent<game::GameManager>();
    hub_->currencyManager = hubObject->AddComponent<game::CurrencyManager>();
    hub_->sceneController = options.sceneController;
    shell_ = game::BuildUiShell(scene, *hub_);
    if (options.withBoard) {
      game::BoardSceneOptions boardOptions;
      boardOptions.content = content_.get();
      game::BuildBoardScene(scene, *hub_, boardOptions);
    }
    // The hub gets pointers to members of this world, so the scene must be unloaded before they
    // are destroyed.
    hub_->albumController = &album;
    hub_->pawnController = &pawns;
    hub_->tournamentPremiumController = &contest;
    hub_->vevivedivScript = snapshotSender.get();
    hub_->boardRushController = &boardRush;
    // The panel hangs under a transform of the shell, so the shell has to be built before it.
    panel_ = game::BuildRewardPanel(scene, shell_.panelLoadManager->panelParentTransform);
  });
  engine_->scenes().LoadScene("Gameplay");
  // After this frame the scene is up, and hub(), shell() and panel() can be used.
  engine_->Frame();
}

RewardWorld::~RewardWorld() {
  engine_->scenes().UnloadEverything();
  host_.reset();
  engine_.reset();
  engine::Registry::Reset();
  engine::Log::Reset();
}

std::vector<std::string> RewardWorld::LoggedErrors() const {
  return log_->Messages(engine::LogLevel::Error);
}

bool RewardWorld::RunUntilPanelDone(double maxSeconds) {
  // Nothing is pressed here, so a panel that waits for a click has to be served by the test.
  return RunUntil([this] { return !panel_->IsShowingRewards() && !panel_->IsShown(); }, maxSeconds);
}

bool RewardWorld::CollectEverything(double maxSeconds) {
  return RunUntil(
      [this] {
        game::RewardManager& p = *panel_;
        // Presses wait until both coroutines have ended, and one poll presses at most one button.
        // A pawn reveal has its own button, so the style decides which is used.
        if (p.IsShown() && !p.showCoroutine.IsRunning() && !p.claimCoroutine.IsRunning()) {
          if (p.style == game::RewardStyle::Pawn) {
            if (p.equipPawnButton->interactable()) p.PawnClaimAndEquip();
          } else if (p.collectBtn->interactable()) {
            p.ButtonClick();
          }
        }
        return !p.IsShowingRewards() && !p.IsShown();
      },
      maxSeconds);
}

std::shared_ptr<game::RewardManagerMoney> Cash(uint64_t amount) {
  // Package and last argument are fixed; tests choose only the amount.
  return std::make_shared<game::RewardManagerMoney>(
      std::make_shared<game::CashReward>(amount, game::config::StoreCashPackage::First, 0.0f));
}
std::shared_ptr<game::RewardManagerDice> Dice(int amount) {
  return std::make_shared<game::RewardManagerDice>(std::make_shared<game::DiceReward>(amount));
}
std::shared_ptr<game::RewardManagerPowerup> PowerUp(game::config::PowerUpType type, int minutes) {
  return std::make_shared<game::RewardManagerPowerup>(
      std::make_shared<game::PowerUpReward>(type, minutes));
}
std::shared_ptr<game::RewardManagerAlbumPack> Pack(game::config::AlbumType type) {
  return std::make_shared<game::RewardManagerAlbumPack>(std::make_shared<game::AlbumReward>(type));
}
std::shared_ptr<game::RewardManagerPawnLocked> Pawn(game::config::PawnType type) {
  return std::make_shared<game::RewardManagerPawnLocked>(std::make_shared<game::PawnReward>(type));
}
std::shared_ptr<game::RewardManagerLiveOps> Crowns(int amount) {
  // The Premium type ties these items to the contest: the restart test sees them dropped when none
  // is active.
  return std::make_shared<game::RewardManagerLiveOps>(
      std::make_shared<game::LiveOpsReward>(amount, game::config::LiveOpsRewardType::Premium));
}
std::shared_ptr<game::RewardManagerQuickWinToken> Tokens(int amount) {
  // Takes the amount directly, with no separate reward object as in the other helpers.
  return std::make_shared<game::RewardManagerQuickWinToken>(amount);
}

}  // namespace rewardtest

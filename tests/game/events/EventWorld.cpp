/*
 * Builds a small game world for event tests and drives its reward popups. The constructor resets
 * the global registry and log, opens the preferences, prepares the configuration and then loads a
 * scene whose callback creates the hub, the reward panel, the album and the board rush. Both
 * events hand their rewards to the same panel, which CollectEverything empties step by step. The
 * registry is global and points into the world's own members, so one world must be gone before the
 * next is built.
 */
#include "tests/game/events/EventWorld.h"

#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widgets.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/events/Album/AlbumViewBuild.h"
#include "game/events/BoardRush/BoardRushViewBuild.h"
#include "game/rewards/RewardPanel/RewardPanelLook.h"
#include "game/ui/Panels/PanelLoadManager.h"
#include "game/ui/Panels/PanelManager.h"
#include "tests/game/config/ShippedConfig.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/TutorialsSeen.h"

namespace eventtest {

EventWorld::EventWorld(const std::filesystem::path& dataDir, WorldOptions options) {
  engine::Registry::Reset();
  engine::Log::Reset();
  engine::Log::ClearSinks();
  log_ = std::make_shared<engine::RingSink>(20000);
  engine::Log::AddSink(log_);
  events = std::make_unique<testsupport::VevivedivRecorder>();
  paths_.dataDir = dataDir;
  paths_.assetDir = std::filesystem::path(GAME_SOURCE_DIR) / "assets";
  prefs_ = std::make_unique<platform::PlayerPrefs>(dataDir / "prefs.sqlite");
  // The registry gets plain pointers while the world keeps ownership, so both objects must stay
  // alive until the registry is reset in the destructor.
  engine::Registry::Set<platform::AppPaths>(&paths_);
  engine::Registry::Set<platform::PlayerPrefs>(prefs_.get());
  outsideServices = testsupport::RecordOutsideEvents(outside);
  snapshotSender = testsupport::RecordSnapshots(snapshots);
  // The key is written only when it is missing, so a restart on the same folder keeps the value
  // already saved.
  if (!prefs_->HasKey(game::GameManager::kResetLevelUpKey)) {
    prefs_->SetInt(game::GameManager::kResetLevelUpKey, 1);
    prefs_->Save();
  }
  if (options.tutorialsSeen) {
    testsupport::MarkTutorialsSeen(*prefs_);
    prefs_->Save();
  }
  // This runs after the defaults above, so a test's own values win, for example when it clears a
  // tutorial that was just marked as seen.
  if (options.savedState) {
    options.savedState(*prefs_);
    prefs_->Save();
  }
  assets_ = std::make_shared<game::config::ConfigAssets>(configtest::ShippedAssets());
  // The change is made to this world's own configuration object before the data manager receives
  // it.
  if (options.tweakConfig) options.tweakConfig(*assets_);

  engine::EngineOptions engineOptions;
  engineOptions.virtualTime = true;
  // A fixed seed makes the engine's random draws repeat from run to run.
  engineOptions.seed = 77;
  // Ten frames a second: the countdowns tick by the second, the panels' clips
  // take a few frames.
  engineOptions.targetFrameRate = 10;
  engineOptions.startUtc = options.startUtc;
  engine_ = std::make_unique<engine::Engine>(engineOptions);

  // The data manager is created before the scene is loaded, so that the scene's objects find the
  // configuration and any changed documents already in place.
  data_ = engine_->CreateGameObject("DataManager")->AddComponent<game::DataManager>();
  data_->SetConfigAssets(assets_);
  // The suite's builds are tester builds: the testers' switches steer play.
  data_->testerBuild = true;
  if (options.documents) options.documents(*data_);

  engine_->scenes().RegisterScene("Gameplay", [this, options](engine::Scene& scene) {
    engine::GameObject* hubObject = scene.CreateGameObject("GameManager");
    hub_ = hubObject->AddComponent<game::GameManager>();
    hub_->currencyManager = hubObject->AddComponent<game::CurrencyManager>();
    hub_->vevivedivScript = snapshotSender.get();
    // The shell comes first because it supplies the parent under which the reward, album and board
    // rush panels are built.
    shell_ = game::BuildUiShell(scene, *hub_);
    engine::GameObject* panels = shell_.panelLoadManager->panelParentTransform;
    rewards_ = game::BuildRewardPanel(scene, panels);

    album_ = scene.CreateGameObject("AlbumController")->AddComponent<game::AlbumController>();
    game::BuildAlbumViews(scene, panels, *album_);
    // The album and the board rush below share one reward panel, so a single pending count covers
    // the rewards of both.
    album_->rewardManager = rewards_;
    hub_->albumController = album_;

    engine::GameObject* hud = scene.CreateGameObject("Hud");
    engine::ui::Button* icon = engine::ui::CreateButton(hud, "boardRushBtn", "رالی", {100, 100});
    rush_ =
        scene.CreateGameObject("BoardRushController")->AddComponent<game::BoardRushController>();
    rush_->_view = game::BuildBoardRushView(scene, panels, icon);
    rush_->rewardManager = rewards_;
    hub_->boardRushController = rush_;
  });
  engine_->scenes().LoadScene("Gameplay");
  // The scene callback fills the hub, rewards, album and rush pointers. The accessors dereference
  // them unchecked, so the scene is loaded and one frame run before the constructor returns.
  engine_->Frame();
}

EventWorld::~EventWorld() {
  // Scene objects go first, while the engine, preferences and recorder still exist. The registry
  // is cleared last, but still before the members it points to are destroyed.
  engine_->scenes().UnloadEverything();
  engine_.reset();
  events.reset();
  engine::Registry::Reset();
  engine::Log::Reset();
}

std::vector<std::string> EventWorld::LoggedErrors() const {
  return log_->Messages(engine::LogLevel::Error);
}

// The condition does the work: each check takes whatever step is possible now and then tests
// whether all is done. It returns false if something is still pending after maxSeconds.
bool EventWorld::CollectEverything(double maxSeconds) {
  return RunUntil(
      [this] {
        game::RewardManager& p = *rewards_;
        // The popup queue goes on as the board gives it back; the event
        // panels it opens on the way are closed as a player would.
        for (game::BasePanel* other : {static_cast<game::BasePanel*>(rush_->_view),
                                       static_cast<game::BasePanel*>(album_->_viewWelcome)})
          if (other->IsShown() && !other->IsClosing()) other->ClosePanel();
        // The queue is moved on only while the reward panel is hidden, so no other popup opens
        // over a reward being collected.
        if (!testsupport::PanelShown(p) && hub_->panelManager)
          hub_->panelManager->ActivateReservedPanels();
        // Collect is tapped only between animations and when the button accepts it; otherwise the
        // step is left to a later check.
        if (testsupport::PanelShown(p) && !testsupport::ShowPlaying(p) &&
            !testsupport::ClaimPlaying(p) && testsupport::CollectInteractable(p))
          testsupport::TapCollect(p);
        // A pawn's reveal ends on its own buttons.
        if (testsupport::PanelShown(p) && testsupport::ShownStyle(p) == game::RewardStyle::Pawn &&
            !testsupport::ClaimPlaying(p) && testsupport::SkipPawnButton(p)->interactable())
          testsupport::TapSkipPawn(p);
        // All three must hold, because sets can still be waiting while the panel is hidden between
        // two rewards.
        return !testsupport::RewardsShowing(p) && !testsupport::PanelShown(p) &&
               testsupport::PendingSets(p) == 0;
      },
      maxSeconds);
}

std::vector<std::string> EventWorld::QueuedPanels() const {
  std::vector<std::string> names;
  // The hub holds the queue by its interface, so a missing or different manager gives an empty
  // list. An entry without a panel keeps its place with an empty name before the "@".
  auto* queue = dynamic_cast<game::PanelManager*>(hub_->panelManager.get());
  if (queue == nullptr) return names;
  for (const auto& entry : queue->ReservePanelList)
    names.push_back((entry.Panel ? entry.Panel->PanelId : std::string()) + "@" +
                    std::to_string(static_cast<int>(entry.Scene)));
  return names;
}

std::vector<std::string> DesignNames(const testsupport::VevivedivRecorder& recorder,
                                     const std::string& category) {
  std::vector<std::string> names;
  // Bodies that are not objects are skipped before their fields are read. A matching event without
  // a name adds an empty string, so the list still shows that it was sent.
  for (const auto& event : recorder.Events())
    if (event.body.is_object() && event.body.value("Category", "") == category)
      names.push_back(event.body.value("Name", ""));
  return names;
}

}  // namespace eventtest

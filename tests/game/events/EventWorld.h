#pragma once
// A gameplay scene with the album and board rush on a fresh engine in
// virtual time: the player state store on a preferences file in `dataDir`,
// the shipped configuration (tweakable), the hub with its wallet, the UI
// shell (popup queue, countdowns, notice), the reward panel, the real album
// and board rush with their panels, and recorders for the studio's events
// and the outside analytics. A second world on the same folder is a restart;
// the wall clock carries on from `startUtc`.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/ConfigAssets.h"
#include "game/events/Album/AlbumController.h"
#include "game/events/Album/AlbumViewWelcome.h"
#include "game/events/BoardRush/BoardRushController.h"
#include "game/events/BoardRush/BoardRushView.h"
#include "game/ui/UiShell.h"
#include "platform/fs/AppPaths.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/AnalyticsRecorders.h"
#include "tests/support/VevivedivRecorder.h"

namespace game {
class RewardManager;
}  // namespace game

namespace eventtest {

struct WorldOptions {
  engine::DateTime startUtc{2026, 1, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc};
  std::function<void(game::config::ConfigAssets&)> tweakConfig;
  std::function<void(platform::PlayerPrefs&)> savedState;
  // A start past the tutorials (the tutorials' own tests clear it).
  bool tutorialsSeen = true;
  // Changes the loaded documents before the scene starts.
  std::function<void(game::DataManager&)> documents;
};

class EventWorld {
 public:
  EventWorld(const std::filesystem::path& dataDir, WorldOptions options = {});
  ~EventWorld();
  EventWorld(const EventWorld&) = delete;
  EventWorld& operator=(const EventWorld&) = delete;

  engine::Engine& engine() { return *engine_; }
  game::DataManager& data() { return *data_; }
  game::GameManager& hub() { return *hub_; }
  game::RewardManager& rewards() { return *rewards_; }
  game::AlbumController& album() { return *album_; }
  game::BoardRushController& rush() { return *rush_; }
  game::BoardRushView& rushView() { return *rush_->_view; }
  game::UiShellParts& shell() { return shell_; }
  platform::PlayerPrefs& prefs() { return *prefs_; }
  const game::config::ConfigAssets& assets() const { return *assets_; }
  bool LogContains(const std::string& fragment) const { return log_->Contains(fragment); }
  std::vector<std::string> LoggedErrors() const;
  engine::DateTime Now() { return engine_->clock().Now(); }

  void RunFor(double seconds) { engine_->RunFor(seconds); }
  bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 60) {
    return engine_->RunUntil(condition, maxSeconds);
  }
  // Lets the popup queue go on and collects whenever the reward panel offers
  // it (closing the event panels the queue opens), until nothing is pending.
  bool CollectEverything(double maxSeconds = 120);
  // The popup-queue entries waiting, in order, as "PanelId@Scene".
  std::vector<std::string> QueuedPanels() const;

  std::unique_ptr<testsupport::VevivedivRecorder> events;
  // What the outside analytics services are told, and the player snapshots.
  testsupport::OutsideEvents outside;
  testsupport::SentSnapshots snapshots;
  std::shared_ptr<game::IOutsideAnalytics> outsideServices;
  std::shared_ptr<game::IVevivedivScript> snapshotSender;

 private:
  std::shared_ptr<engine::RingSink> log_;
  platform::AppPaths paths_;
  std::unique_ptr<platform::PlayerPrefs> prefs_;
  std::shared_ptr<game::config::ConfigAssets> assets_;
  std::unique_ptr<engine::Engine> engine_;
  game::DataManager* data_ = nullptr;
  game::GameManager* hub_ = nullptr;
  game::RewardManager* rewards_ = nullptr;
  game::AlbumController* album_ = nullptr;
  game::BoardRushController* rush_ = nullptr;
  game::UiShellParts shell_;
};

// The design events of the studio's SDK under `category`, by name in order.
std::vector<std::string> DesignNames(const testsupport::VevivedivRecorder& recorder,
                                     const std::string& category);

}  // namespace eventtest

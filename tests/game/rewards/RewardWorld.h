#pragma once
// A gameplay scene with the reward panel on a fresh engine in virtual time:
// the player state store on a preferences file in `dataDir`, the shipped
// configuration, the hub with its wallet and popup queue, the UI shell, the
// reward panel, and stand-ins for the album, the pawns, the premium contest,
// board rush and the snapshots (optionally the board under the panel). A
// second world on the same folder is a restart.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/DesktopHost.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/ConfigAssets.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerLiveOps.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/rewards/RewardPanel/RewardManagerPawnLocked.h"
#include "game/rewards/RewardPanel/RewardManagerPowerup.h"
#include "game/rewards/RewardPanel/RewardManagerQuickWinToken.h"
#include "game/ui/UiShell.h"
#include "platform/content/ContentSystem.h"
#include "platform/fs/AppPaths.h"
#include "platform/net/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/rewards/RewardFakes.h"
#include "tests/support/AnalyticsRecorders.h"
#include "tests/support/SoundRecorder.h"

namespace game {
class ISceneController;
class RewardManager;
}  // namespace game

namespace rewardtest {

using RecordingSound = testsupport::SoundRecorder;

struct WorldOptions {
  uint64_t seed = 4242;
  std::function<void(game::config::ConfigAssets&)> tweakConfig;
  std::function<void(platform::PlayerPrefs&)> savedState;
  // A start past the tutorials (the tutorials' own tests clear it).
  bool tutorialsSeen = true;
  game::ISceneController* sceneController = nullptr;
  // The board's tiles, HUD and roll button under the panel.
  bool withBoard = false;
  // A headless desktop host (renderer, UI, event system).
  bool withHost = false;
  // Only the UI and event systems: taps reach the widgets, nothing is drawn.
  bool withPointer = false;
};

class RewardWorld {
 public:
  RewardWorld(const std::filesystem::path& dataDir, WorldOptions options = {});
  ~RewardWorld();
  RewardWorld(const RewardWorld&) = delete;
  RewardWorld& operator=(const RewardWorld&) = delete;

  engine::Engine& engine() { return *engine_; }
  engine::DesktopHost* host() { return host_.get(); }
  game::DataManager& data() { return *data_; }
  game::GameManager& hub() { return *hub_; }
  game::RewardManager& panel() { return *panel_; }
  game::UiShellParts& shell() { return shell_; }
  platform::PlayerPrefs& prefs() { return *prefs_; }
  game::config::ConfigAssets& assets() { return *assets_; }
  bool LogContains(const std::string& fragment) const { return log_->Contains(fragment); }
  std::vector<std::string> LoggedErrors() const;

  void RunFor(double seconds) { engine_->RunFor(seconds); }
  bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 60) {
    return engine_->RunUntil(condition, maxSeconds);
  }
  // Runs until the panel has closed and nothing waits for it.
  bool RunUntilPanelDone(double maxSeconds = 120);
  // Collects whenever the panel offers it (equipping pawns), until it is done.
  bool CollectEverything(double maxSeconds = 120);

  FakeAlbum album;
  FakePawns pawns;
  FakeContest contest;
  testsupport::SentSnapshots snapshots;
  std::shared_ptr<game::IVevivedivScript> snapshotSender = testsupport::RecordSnapshots(snapshots);
  FakeBoardRush boardRush;
  RecordingSound sound;

 private:
  std::shared_ptr<engine::RingSink> log_;
  platform::AppPaths paths_;
  std::unique_ptr<platform::PlayerPrefs> prefs_;
  std::shared_ptr<game::config::ConfigAssets> assets_;
  platform::net::HttpClient http_;
  std::unique_ptr<platform::content::ContentSystem> content_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::DesktopHost> host_;
  game::DataManager* data_ = nullptr;
  game::GameManager* hub_ = nullptr;
  game::RewardManager* panel_ = nullptr;
  game::UiShellParts shell_;
};

// Items of the common kinds.
std::shared_ptr<game::RewardManagerMoney> Cash(uint64_t amount);
std::shared_ptr<game::RewardManagerDice> Dice(int amount);
std::shared_ptr<game::RewardManagerPowerup> PowerUp(game::config::PowerUpType type, int minutes);
std::shared_ptr<game::RewardManagerAlbumPack> Pack(game::config::AlbumType type);
std::shared_ptr<game::RewardManagerPawnLocked> Pawn(game::config::PawnType type);
std::shared_ptr<game::RewardManagerLiveOps> Crowns(int amount);
std::shared_ptr<game::RewardManagerQuickWinToken> Tokens(int amount);

}  // namespace rewardtest

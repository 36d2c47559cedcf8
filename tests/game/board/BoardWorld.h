#pragma once
// A gameplay scene with the board on a fresh engine in virtual time: the
// player state store on a preferences file in `dataDir`, the shipped
// configuration (tweakable), the hub, the wallet and the board built from the
// shipped board description. A second world on the same folder is a restart.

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
#include "game/board/Board/BoardScene.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/ConfigAssets.h"
#include "game/ui/UiShell.h"
#include "platform/content/ContentSystem.h"
#include "platform/fs/AppPaths.h"
#include "platform/net/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/AnalyticsRecorders.h"
#include "tests/support/VevivedivRecorder.h"

namespace game {
class ISceneController;
}  // namespace game

namespace boardtest {

struct WorldOptions {
  uint64_t seed = 4242;
  // Changes to the shipped configuration before the store takes it.
  std::function<void(game::config::ConfigAssets&)> tweakConfig;
  // Preference values written before the scene starts (a saved state).
  std::function<void(platform::PlayerPrefs&)> savedState;
  // Registered raid scenes and scene controller (the raid tests).
  game::ISceneController* sceneController = nullptr;
  // Seconds between two saves of the player state (the store's own default when 0).
  int saveIntervalSeconds = 0;
  // A headless desktop host (renderer, UI, event system) before the scene loads.
  bool withHost = false;
  // The host draws every frame, as a window does (only what changed).
  bool drawFrames = false;
  // Only the UI system and the event system: pointers reach the widgets, nothing is drawn.
  bool withPointer = false;
  // The UI shell (popup queue, panels, countdowns, notice) built into the scene.
  bool uiShell = false;
  // A start past the tutorials (the tutorials' own tests clear it).
  bool tutorialsSeen = true;
};

class BoardWorld;
// Runs once in the first frame, where the event system delivers input: after
// the scene's components have started, before their first Update.
using FirstFrameAction = std::function<void(BoardWorld&)>;

class BoardWorld {
 public:
  BoardWorld(const std::filesystem::path& dataDir, WorldOptions options = {},
             FirstFrameAction duringFirstFrame = {});
  ~BoardWorld();
  BoardWorld(const BoardWorld&) = delete;
  BoardWorld& operator=(const BoardWorld&) = delete;

  engine::Engine& engine() { return *engine_; }
  engine::DesktopHost* host() { return host_.get(); }
  game::DataManager& data() { return *data_; }
  game::GameManager& hub() { return *hub_; }
  game::BoardManager& board() { return *parts_.boardManager; }
  game::DiceManager& dice() { return *parts_.diceManager; }
  game::BoardSceneParts& parts() { return parts_; }
  game::UiShellParts& shell() { return shell_; }
  platform::PlayerPrefs& prefs() { return *prefs_; }
  game::config::ConfigAssets& assets() { return *assets_; }
  // The resource and design events the outside analytics get.
  testsupport::OutsideEvents& analytics() { return analytics_; }
  // The studio SDK's events, as sent.
  testsupport::VevivedivRecorder& sdk() { return *sdk_; }
  bool LogContains(const std::string& fragment) const { return log_->Contains(fragment); }
  // The messages logged as errors so far.
  std::vector<std::string> LoggedErrors() const { return log_->Messages(engine::LogLevel::Error); }

  // Runs until the walk has ended and the roll gate is open again, tapping
  // through a chance card and the jail's rolls as a player would.
  bool RunUntilIdle(double maxSeconds = 60);
  // One tap on what a landing's flow waits for: the card up, the jail's roll.
  void PlayFlows();
  // One roll with preset faces through the hub; false when it was refused.
  bool RollWithFaces(int first, int second);

 private:
  std::shared_ptr<engine::RingSink> log_;
  platform::AppPaths paths_;
  std::unique_ptr<platform::PlayerPrefs> prefs_;
  std::shared_ptr<game::config::ConfigAssets> assets_;
  testsupport::OutsideEvents analytics_;
  std::shared_ptr<game::IOutsideAnalytics> outsideServices_;
  std::unique_ptr<testsupport::VevivedivRecorder> sdk_;
  // The shipped bundles, where the board comes from.
  platform::net::HttpClient http_;
  std::unique_ptr<platform::content::ContentSystem> content_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::DesktopHost> host_;
  game::DataManager* data_ = nullptr;
  game::GameManager* hub_ = nullptr;
  game::BoardSceneParts parts_;
  game::UiShellParts shell_;
};

}  // namespace boardtest

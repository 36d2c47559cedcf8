#pragma once
// The whole game as the program starts it (the process, the registered
// scenes, the gameplay scene with every subsystem's part) on a fresh
// virtual-time engine with the UI and event systems, so input scripts and
// keys reach the real widgets; drawing on demand. A saved state may be
// written before the start.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/InputScript.h"
#include "engine/scene/Scene.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/ServedContent.h"
#include "tests/support/TesterBuild.h"
#include "tests/support/TutorialsSeen.h"

// The parts a test reaches through the accessors below; a test includes the
// header of each part it calls, so a change to one rebuilds only its users.
namespace game {
class BoardManager;
class BottomGameplayMenu;
class DiceManager;
class SceneController;
class UiManager;
}  // namespace game

namespace gametest {

class GameWorld : public testsupport::UiFixture {
 protected:
  void TearDown() override {
    script_.reset();
    process_.reset();
    UiFixture::TearDown();
  }

  // Starts the process and the gameplay scene; `savedState` writes
  // preferences first (a fresh install otherwise). The tutorials count as
  // seen unless the test cleared `tutorialsSeen`.
  void StartGame(std::function<void(platform::PlayerPrefs&)> savedState = {}) {
    if (savedState || tutorialsSeen) {
      platform::PlayerPrefs prefs(dataDir() / "PlayerPrefs.sqlite");
      if (tutorialsSeen) testsupport::MarkTutorialsSeen(prefs);
      if (savedState) savedState(prefs);
      prefs.Save();
    }
    KeepProbesOnThisMachine();
    // Every city's content as if an earlier start had downloaded it.
    testsupport::PlaceServedContentInCache(dataDir());
    game::BootOptions boot;
    boot.dataDir = dataDir().string();
    boot.assetDir = testsupport::AssetDir().string();
    boot.testerTools = testerTools;
    process_ = game::GameProcess::Start(engine(), boot);
    ASSERT_NE(process_, nullptr);
    engine().scenes().LoadScene(game::RegisterGameScenes(engine(), *process_));
    Frame();
    ASSERT_NE(hub(), nullptr);
  }

  // The connection probes of the backend client and the analytics SDK try
  // outside sites by default; a test asks a closed loopback port instead.
  // Other settings a test wrote are kept.
  void KeepProbesOnThisMachine() {
    const std::filesystem::path path = dataDir() / "settings.json";
    nlohmann::json settings = nlohmann::json::object();
    if (std::ifstream in(path); in) settings = nlohmann::json::parse(in, nullptr, false);
    if (!settings.is_object()) return;
    const std::string closed = "http://127.0.0.1:9/";
    if (!settings.contains("internetProbeUrls")) settings["internetProbeUrls"] = {closed};
    if (!settings.contains("analyticsProbeUrls"))
      settings["analyticsProbeUrls"] = {closed, closed, closed, closed};
    std::ofstream(path) << settings.dump();
  }

  // Taps and keys at game times from now, as the program's input scripts do.
  void Script(const std::string& lines) {
    std::istringstream in(lines);
    std::ostringstream timed;
    std::string line;
    const double now = engine().clock().unscaledTime();
    while (std::getline(in, line)) {
      if (line.empty()) continue;
      std::istringstream fields(line);
      double at = 0;
      fields >> at;
      std::string rest;
      std::getline(fields, rest);
      timed << now + at << rest << "\n";
    }
    auto parsed = engine::ParseInputScript(timed.str());
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    script_ = std::make_unique<engine::InputScriptPlayer>(engine(), parsed.events);
  }

  void PressKey(const std::string& key) {
    engine::InputEvent e;
    e.type = engine::InputEventType::Key;
    e.key = key;
    engine().input().Push(e);
    Frame();
  }

  game::GameManager* hub() { return game::GameManager::instance(); }
  game::UiManager& ui();
  game::DataManager& data() { return process_->dataManager(); }
  game::SceneController& scenes();
  game::BottomGameplayMenu& bar();
  game::BoardManager& board();
  game::DiceManager& dice();

  std::unique_ptr<game::GameProcess> process_;
  std::unique_ptr<engine::InputScriptPlayer> script_;
  // A start past the tutorials (the tutorials' own tests clear it).
  bool tutorialsSeen = true;
  // A tester build's tools, as the suite's builds have them; a test of a
  // release build resets it.
  std::optional<game::TesterToolsSettings> testerTools = testsupport::kTesterTools;
};

}  // namespace gametest

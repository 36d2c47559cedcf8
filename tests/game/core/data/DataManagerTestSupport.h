#pragma once
// A player-state "process" for the state-store tests: the data folder and the
// preferences store registered as the program registers them, and a
// DataManager on its own object. Restart() ends it the way a normal process
// ends and starts the next one on the same folder.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Registry.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "platform/fs/AppPaths.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"

namespace game::testing {

class PlayerStateFixture : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    OpenServices();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    prefs_.reset();
  }

  void OpenServices() {
    paths_.dataDir = dataDir();
    prefs_ = std::make_unique<platform::PlayerPrefs>(dataDir() / "prefs.sqlite");
    engine::Registry::Set<platform::AppPaths>(&paths_);
    engine::Registry::Set<platform::PlayerPrefs>(prefs_.get());
  }

  DataManager* CreateManager(const std::string& objectName = "DataManager") {
    return engine().CreateGameObject(objectName)->AddComponent<DataManager>();
  }

  // Ends the process normally (components are disabled and destroyed) and
  // starts the next one with a new store.
  DataManager* Restart() {
    engine_.reset();
    prefs_.reset();
    RestartEngine();
    OpenServices();
    return CreateManager();
  }

  // What another process would read from the preferences file now.
  int CommittedInt(const std::string& key, int fallback = -1) const {
    platform::PlayerPrefs reader(dataDir() / "prefs.sqlite");
    return reader.GetInt(key, fallback);
  }

  std::filesystem::path DocumentFile(std::string_view name) const {
    return dataDir() / (std::string(name) + ".json");
  }

  platform::AppPaths paths_;
  std::unique_ptr<platform::PlayerPrefs> prefs_;
};

}  // namespace game::testing

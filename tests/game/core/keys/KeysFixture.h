#pragma once
// A DataManager on a fresh engine with an in-memory preferences store, the
// neighbouring services replaced by a recorder, and small configuration
// tables for the draws.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Registry.h"
#include "game/core/Data/FriendPicture.h"
#include "game/core/Features/Board/IBottomGameplayMenu.h"
#include "game/core/Features/Social/IFriendsController.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/ConfigAssets.h"
#include "platform/fs/AppPaths.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/AnalyticsRecorders.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VevivedivRecorder.h"

namespace keystest {

// The board's colour sets, in the order the keys number them.
enum class Color { Brown, LightBlue, Pink, Orange, Red, Yellow, Green, DarkBlue };

// Answers the friend questions (as the hub's friends) and counts the dice
// display refreshes (as the UI hub's bottom bar).
class RecordingServices : public game::IFriendsController,
                          public game::IUiBoardView,
                          public game::IBottomGameplayMenu {
 public:
  game::IBottomGameplayMenu* bottomGameplayMenu() override { return this; }
  void ShowDice() override { ++diceRefreshes; }
  bool HasAnyFriend() override { return !friends.empty(); }
  std::pair<int, std::string> GetRandomFriend() override {
    ++randomFriendCalls;
    return friends.at(0);
  }
  std::pair<std::string, game::FriendPicture> GetRealFriendData(const std::string& id) override {
    for (const auto& [friendId, data] : realFriends) {
      if (friendId == id) return {data.first, game::FriendPicture::FromKey(data.second)};
    }
    return {"", {}};
  }

  int diceRefreshes = 0;
  // What GetRandomFriend gives (its first entry); none means no friends.
  std::vector<std::pair<int, std::string>> friends;
  // id -> (name, sprite key)
  std::vector<std::pair<std::string, std::pair<std::string, std::string>>> realFriends;
  int randomFriendCalls = 0;
};

class KeysTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    paths_.dataDir = dataDir();
    engine::Registry::Set<platform::AppPaths>(&paths_);
    engine::Registry::Set<platform::PlayerPrefs>(&prefs);
    hub.friendsController = &services;
    engine::Registry::Set<game::GameManager>(&hub);
    engine::Registry::Set<game::IUiBoardView>(&services);
    outsideServices = testsupport::RecordOutsideEvents(outside);
    sdk = std::make_unique<testsupport::VevivedivRecorder>();
    SetUpConfig();
    dm = engine().CreateGameObject("DataManager")->AddComponent<game::DataManager>();
    WireConfig(*dm);
  }

  void TearDown() override {
    EngineFixture::TearDown();
    dm = nullptr;
  }

  // Three rivals, two cities of heist banks and mega multipliers, four avatars.
  void SetUpConfig() {
    for (int i = 0; i < 3; ++i) {
      assets.rivalsDataSO.rivalInfos.push_back(
          {"rival" + std::to_string(i), "rivalSprite" + std::to_string(i), 0, 0});
    }
    assets.heistDataSO.cityHeistData = {{"city0", {{100, 0.0f}, {200, 100.0f}}},
                                        {"city1", {{100, 50.0f}, {200, 50.0f}}}};
    assets.megaHeistDataSO.cityMegaHeistData = {{"city0", {{2, 0.0f}, {5, 100.0f}}},
                                                {"city1", {{3, 1.0f}, {4, 1.0f}}}};
    for (int i = 0; i < 4; ++i) {
      assets.avatarDataSO.Avatars.push_back({"avatar" + std::to_string(i)});
    }
  }

  void WireConfig(game::DataManager& manager);

  // Sets the virtual wall clock (local time equals UTC in these tests).
  void SetNow(const engine::DateTime& local) {
    engine().clock().SetUtcNow(local.WithKind(engine::DateTimeKind::Utc));
  }
  engine::DateTime Now() { return engine().clock().Now(); }

  platform::PlayerPrefs prefs;  // in memory
  RecordingServices services;
  // The hub the state store asks for the friends; no scene runs it.
  game::GameManager hub;
  // What the accessors hand the outside analytics.
  testsupport::OutsideEvents outside;
  std::shared_ptr<game::IOutsideAnalytics> outsideServices;
  // The studio SDK's events, as sent.
  std::unique_ptr<testsupport::VevivedivRecorder> sdk;
  game::config::ConfigAssets assets;
  game::DataManager* dm = nullptr;

 private:
  platform::AppPaths paths_;
};

inline void KeysTest::WireConfig(game::DataManager& manager) {
  manager.rivalsDataSO = &assets.rivalsDataSO;
  manager.heistDataSO = &assets.heistDataSO;
  manager.megaHeistDataSO = &assets.megaHeistDataSO;
  manager.avatarDataSO = &assets.avatarDataSO;
}

}  // namespace keystest

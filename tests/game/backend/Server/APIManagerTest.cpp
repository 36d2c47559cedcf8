// The login component against the local backend: the start sequence in its
// order, the later start with everything saved, the picture upload on every
// fifth start, the profile push, the pull, and the token changes.

#include "game/backend/Server/APIManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/image/Image.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "platform/fs/AtomicFile.h"
#include "tests/game/backend/BackendClientFixture.h"
#include "tests/game/backend/HostileServer.h"
#include "tests/support/VevivedivRecorder.h"

namespace backendtest {
namespace {

using platform::db::Database;

class APIManagerTest : public BackendClientFixture {
 protected:
  void SetUp() override {
    BackendClientFixture::SetUp();
    sdk = std::make_unique<testsupport::VevivedivRecorder>();
    ASSERT_TRUE(backend.Start());
    UseServer(backend.BaseUrl());
  }
  // The analytics events the login sends.
  std::unique_ptr<testsupport::VevivedivRecorder> sdk;

  // A login component on a new object; its start sequence runs from the next
  // frame unless the object is inactive (then only its routines are used).
  game::APIManager* MakeApi(bool active = true) {
    engine::GameObject* object = engine().CreateGameObject("APIManager");
    object->SetActive(active);
    auto* api = object->AddComponent<game::APIManager>();
    api->UseProcessServices(services);
    return api;
  }
  // Runs a gameplay-scene start of the login component, then lets the push end.
  game::APIManager* StartApi() {
    game::APIManager* api = MakeApi();
    Frame();
    EXPECT_TRUE(AwaitReal([api] { return !api->startSequence.IsRunning(); }));
    EXPECT_TRUE(AwaitReal([this] { return http->ActiveCount() == 0; }));
    return api;
  }

  int64_t Count(const std::string& table) {
    return backend.Server().Store().With([&](Database& db) {
      auto count = db.Prepare("SELECT COUNT(*) FROM " + table);
      return count.Step() ? count.ColumnInt(0) : int64_t(-1);
    });
  }
  std::string AccountId() {
    return backend.Server().Store().With([](Database& db) {
      auto find = db.Prepare("SELECT id FROM accounts");
      return find.Step() ? find.ColumnText(0) : std::string();
    });
  }
  nlohmann::json PushedSummary() {
    const std::string text = backend.Server().Store().With([](Database& db) {
      auto find = db.Prepare("SELECT info FROM game_data");
      return find.Step() ? find.ColumnText(0) : std::string();
    });
    return nlohmann::json::parse(text, nullptr, false);
  }
  // The index of the first log line holding `fragment`, or -1.
  int LogIndex(const std::string& fragment) {
    const auto records = log_->Records();
    for (std::size_t i = 0; i < records.size(); ++i)
      if (records[i].message.find(fragment) != std::string::npos) return int(i);
    return -1;
  }
  // A custom picture of the player, saved where the store keeps it.
  void SaveOwnPicture() {
    const auto picture = engine::RgbaImage::FromPixels(3, 3, std::vector<uint8_t>(36, 90));
    const std::string path = data->GetPath(game::DataManager::ProfilePictureFileName,
                                           game::DataManager::TempProfile::None);
    ASSERT_TRUE(platform::WriteFileAtomic(path, *engine::EncodePng(picture)));
  }

  testsupport::TestBackend backend;
};

TEST_F(APIManagerTest, AFirstOnlineStartLogsInFetchesTheIdAndPushesTheRealSummary) {
  data->SetAvatarIndex(2);
  data->SetCurrentShield(1);
  data->SetTotalDice(33);
  StartApi();

  const int login = LogIndex("Guest Auth Successful: ");
  const int id = LogIndex("Get User Server Data Successful: ");
  const int push = LogIndex("/v0/game-data/push");
  ASSERT_GE(login, 0);
  EXPECT_GT(id, login);
  EXPECT_GT(push, id);
  EXPECT_FALSE(data->GetUserAuthToken().empty());
  EXPECT_FALSE(LogContains(data->GetUserAuthToken()));
  EXPECT_EQ(data->GetServerUserId(), AccountId());
  EXPECT_EQ(sdk->Body("MarvidelServerId")["Body"],
            (game::VevivedivMap{{"MarvidelServerId", AccountId()}}));
  // A built-in avatar: nothing to upload.
  EXPECT_EQ(Count("avatars"), 0);
  EXPECT_FALSE(LogContains("Upload"));

  const nlohmann::json summary = PushedSummary();
  ASSERT_TRUE(summary.is_object());
  EXPECT_EQ(summary["Name"], data->GetUserName());
  EXPECT_EQ(summary["avatarIndex"], 2);
  EXPECT_EQ(summary["totalDice"], 33);
  // The wallet's shields, not a key nothing writes.
  EXPECT_EQ(summary["currentShields"], 1);
  EXPECT_EQ(summary["clientAppVersion"], "1.2.3");
  EXPECT_EQ(summary["pawnIndex"], 0);
  std::vector<std::string> keys;
  for (auto it = summary.begin(); it != summary.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys.size(), 9u);
}

TEST_F(APIManagerTest, ALaterStartWithTokenAndIdSavedSendsNoLogin) {
  StartApi();
  const int64_t tokens = Count("tokens");
  const std::string serverId = data->GetServerUserId();
  ASSERT_FALSE(serverId.empty());
  engine().Destroy(&game::APIManager::instance()->gameObject());
  Frame();
  log_->Clear();
  sdk->Clear();

  data->SetTotalDice(7);
  StartApi();
  EXPECT_EQ(Count("tokens"), tokens);
  EXPECT_FALSE(LogContains("Guest Auth"));
  EXPECT_FALSE(LogContains("Get User Server Data"));
  EXPECT_EQ(sdk->Count("MarvidelServerId"), 1);
  EXPECT_EQ(PushedSummary()["totalDice"], 7);
}

TEST_F(APIManagerTest, OfflineStartsSkipTheWholeSequence) {
  // No internet: the probe fails and nothing else is asked.
  UseServer(backend.BaseUrl(),
            {"http://127.0.0.1:" + std::to_string(testsupport::FreeLoopbackPort())});
  StartApi();
  EXPECT_TRUE(LogContains("No internet connection."));
  EXPECT_EQ(Count("tokens"), 0);

  // No backend address: not even the probe.
  UseServer("");
  log_->Clear();
  StartApi();
  EXPECT_TRUE(LogContains("No backend address is set"));
  EXPECT_FALSE(LogContains("No internet connection."));
}

TEST_F(APIManagerTest, TheOwnPictureIsUploadedFirstThenOnEveryFifthStart) {
  game::APIManager* api = StartApi();
  data->SetAvatarIndex(-1);
  // Nothing saved yet.
  api->UploadProfilePicture(nullptr);
  EXPECT_TRUE(LogContains("No profile picture data to upload."));
  SaveOwnPicture();

  struct Case {
    int uploaded;
    int sessions;
    bool sends;
  };
  const Case cases[] = {{0, 3, true}, {1, 7, false}, {1, 10, true}, {1, 11, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "uploaded " << c.uploaded << ", start " << c.sessions);
    data->SetProfileUploaded(c.uploaded);
    data->SetTotalSessionCount(c.sessions);
    log_->Clear();
    api->UploadProfilePicture(nullptr);
    ASSERT_TRUE(AwaitReal([this] { return http->ActiveCount() == 0; }));
    IdleReal(0.05);
    EXPECT_EQ(LogContains("Upload Profile Picture Successful: "), c.sends);
    if (c.sends) {
      EXPECT_EQ(data->GetProfileUploaded(), 1);
    }
  }
  EXPECT_EQ(Count("avatars"), 1);

  // A picture handed over is sent as given.
  data->SetProfileUploaded(0);
  const auto chosen = engine::RgbaImage::FromPixels(1, 1, {1, 2, 3, 255});
  log_->Clear();
  api->UploadProfilePicture(&chosen);
  ASSERT_TRUE(AwaitReal([this] { return LogContains("Upload Profile Picture Successful: "); }));
}

TEST_F(APIManagerTest, ThePullHandsTheEventsOrNothingExactlyOnce) {
  game::APIManager* api = StartApi();
  const std::string account = AccountId();
  backend.Server().Store().With([&](Database& db) {
    return db
        .Prepare(
            "INSERT INTO pending_events (account_id, type, user) VALUES (?1, 'add-friend', ?2)")
        .Bind(1, account)
        .Bind(
            2,
            R"({"userName":"سارا","userIndexAvatar":-1,"userAvatar":"pic1","deviceUniqueId":"d2"})")
        .Run();
  });
  int calls = 0;
  std::optional<std::vector<game::PullGameDataItem>> items;
  auto collect = [&](std::optional<std::vector<game::PullGameDataItem>> list) {
    ++calls;
    items = std::move(list);
  };
  ASSERT_TRUE(Run(api->PullGameData(collect)));
  ASSERT_EQ(calls, 1);
  ASSERT_TRUE(items.has_value());
  ASSERT_EQ(items->size(), 1u);
  EXPECT_EQ((*items)[0].type, "add-friend");
  EXPECT_EQ((*items)[0].count, 1);
  ASSERT_EQ((*items)[0].targetUsers.size(), 1u);
  EXPECT_EQ((*items)[0].targetUsers[0].userName, "سارا");
  EXPECT_EQ((*items)[0].targetUsers[0].userIndexAvatar, -1);

  // Delivered once: the next pull is empty, not absent.
  ASSERT_TRUE(Run(api->PullGameData(collect)));
  ASSERT_TRUE(items.has_value());
  EXPECT_TRUE(items->empty());

  // Without a token the callback still runs, with nothing.
  data->SetUserAuthToken("");
  calls = 0;
  ASSERT_TRUE(Run(api->PullGameData(collect)));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(items.has_value());
  EXPECT_TRUE(LogContains("PullGameData failed: "));
}

TEST_F(APIManagerTest, RepliesWithoutTheirMembersAreLoggedAndReportedFalse) {
  game::APIManager* api = MakeApi(false);
  HostileServer hostile([](const std::string& line) {
    if (line.find("/v0/auth/guest") != std::string::npos)
      return RawReply{HttpReply(200, R"({"succeed":true,"data":null})")};
    if (line.find("/v0/game-data/pull") != std::string::npos)
      return RawReply{HttpReply(200, R"({"succeed":true,"data":null})")};
    return RawReply{HttpReply(200, R"({"succeed":true,"user":{"name":"x"}})")};
  });
  UseServer(hostile.BaseUrl());
  api->UseProcessServices(services);
  std::optional<bool> stored;
  ASSERT_TRUE(Run(api->GuestAuthIE([&](bool ok) { stored = ok; })));
  EXPECT_EQ(stored, false);
  EXPECT_TRUE(LogContains("Token not found in JSON response."));

  data->SetUserAuthToken("test-token-8f2c");
  ASSERT_TRUE(Run(api->GetUserServerDataIE()));
  EXPECT_TRUE(LogContains("Server Id not found in JSON response."));
  EXPECT_TRUE(data->GetServerUserId().empty());

  int calls = 0;
  bool present = true;
  ASSERT_TRUE(Run(api->PullGameData([&](auto list) {
    ++calls;
    present = list.has_value();
  })));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(present);
  EXPECT_TRUE(LogContains("PullGameData response is not successful or data is null."));

  EXPECT_FALSE(api->SaveUserToken("{not json"));
  EXPECT_TRUE(LogContains("Failed to parse JSON response: "));
}

TEST_F(APIManagerTest, ANewTokenFetchesTheServerIdAgain) {
  StartApi();
  const std::string accountId = AccountId();
  // The same token again keeps the id.
  data->SetUserAuthToken(data->GetUserAuthToken());
  EXPECT_EQ(data->GetServerUserId(), accountId);
  // Another login's token and id saved (an account change the backend no longer knows).
  data->SetUserAuthToken("stale");
  EXPECT_TRUE(data->GetServerUserId().empty()) << "a new token forgets the old id";
  data->SetServerUserId("someone-else");

  // The re-login stores a new token and fetches the id that goes with it.
  game::APIManager::instance()->SendGuestAuth();
  ASSERT_TRUE(AwaitReal([&] { return data->GetServerUserId() == accountId; }));
  EXPECT_NE(data->GetUserAuthToken(), "stale");
}

}  // namespace
}  // namespace backendtest

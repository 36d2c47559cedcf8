// Real friends through the friends button: two game data folders (two guest
// accounts) against one local backend send, accept and remove a friendship;
// offline the button shows the cached friends after the waiting second.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/backend/BackendSettings.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/core/Features/Ui/IUiManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/social/Friends/FriendsController.h"
#include "game/ui/Notice/NoticeManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/net/HttpClient.h"
#include "tests/support/BackendFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TutorialsSeen.h"

namespace gametest {
namespace {

class FriendsOnlineTest : public testsupport::EngineFixture {
 protected:
  void TearDown() override {
    process_.reset();
    if (backend_) backend_->Stop();
    EngineFixture::TearDown();
  }

  // Starts the game on its own data folder `name` (a player of its own).
  void Boot(const std::string& name) {
    if (process_) {
      process_.reset();
      RestartEngine();
    }
    const std::filesystem::path folder = dataDir() / name;
    std::filesystem::create_directories(folder);
    nlohmann::json settings = nlohmann::json::object();
    settings["internetProbeUrls"] = {backend_ ? backend_->Url("/health") : "http://127.0.0.1:9/"};
    settings["analyticsProbeUrls"] = {"http://127.0.0.1:9/", "http://127.0.0.1:9/",
                                      "http://127.0.0.1:9/", "http://127.0.0.1:9/"};
    std::ofstream(folder / game::BackendSettings::kFileName) << settings.dump();
    game::BootOptions boot;
    boot.dataDir = folder.string();
    boot.assetDir = testsupport::AssetDir().string();
    if (backend_) boot.serverUrl = backend_->BaseUrl();
    testsupport::MarkTutorialsSeen(folder);
    process_ = game::GameProcess::Start(engine(), boot);
    ASSERT_NE(process_, nullptr);
    process_->services().device->SetNetworkReachable(backend_ != nullptr);
    engine().scenes().LoadScene(game::RegisterGameScenes(engine(), *process_));
    Frame();
  }

  bool AwaitReal(const std::function<bool()>& done, double seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frame();
    }
    return true;
  }
  bool AwaitQuiet() {
    return AwaitReal([this] { return process_->services().http->ActiveCount() == 0; });
  }
  // The friends button's refresh, to its end.
  void Refresh() {
    ASSERT_TRUE(AwaitReal([this] { return !process_->dataManager().GetUserAuthToken().empty(); }));
    ASSERT_TRUE(AwaitQuiet());
    friends().OpenFriendsPanel();
    ASSERT_TRUE(friends().refreshing);
    ASSERT_TRUE(AwaitReal([this] { return !friends().refreshing; }));
  }

  game::FriendsController& friends() {
    return *dynamic_cast<game::FriendsController*>(
        game::GameManager::instance()->friendsController);
  }
  game::FriendJsonData& doc() { return *friends()._model->DataJson; }
  std::vector<std::string> FriendIds() {
    std::vector<std::string> ids;
    for (const auto& f : doc().OnlineFriends) ids.push_back(f.userId);
    return ids;
  }
  std::string NoticeText() {
    game::NoticeManager* notice = game::IUiManager::Current().noticeManager();
    return notice && notice->DescriptionText ? notice->DescriptionText->text() : "";
  }

  std::unique_ptr<testsupport::TestBackend> backend_;
  std::unique_ptr<game::GameProcess> process_;
};

TEST_F(FriendsOnlineTest, TwoPlayersBefriendEachOtherThroughTheBackend) {
  backend_ = std::make_unique<testsupport::TestBackend>();
  ASSERT_TRUE(backend_->Start());

  Boot("alice");
  Refresh();
  const std::string alice = doc().ServerUserId;
  ASSERT_FALSE(alice.empty());

  Boot("bob");
  Refresh();
  const std::string bob = doc().ServerUserId;
  ASSERT_FALSE(bob.empty());
  ASSERT_NE(alice, bob);
  // Bob finds Alice on the global board and sends her a request.
  const auto rows = friends().GlobalLeaderboardRows();
  auto row =
      std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.RealUserId == alice; });
  ASSERT_NE(row, rows.end());
  ASSERT_TRUE(row->sendFriendRequest);
  row->sendFriendRequest();
  ASSERT_TRUE(AwaitReal([&] { return !friends().globalLeaderboardInvitesSent.empty(); }));
  for (const auto& r : friends().GlobalLeaderboardRows()) {
    if (r.RealUserId == alice) {
      EXPECT_TRUE(r.IsInvitePending && !r.sendFriendRequest);
    }
  }

  // Alice sees the request and accepts it; it leaves her list at once.
  Boot("alice");
  Refresh();
  ASSERT_EQ(friends()._model->PendingInvites.size(), 1u);
  EXPECT_EQ(friends()._model->PendingInvites[0].userId, bob);
  EXPECT_NE(NoticeText().find("1"), std::string::npos);
  friends().AnswerRealRequest(friends()._model->PendingInvites[0].id, true);
  EXPECT_TRUE(friends()._model->PendingInvites.empty());
  ASSERT_TRUE(AwaitReal([&] { return FriendIds() == std::vector<std::string>{bob}; }));
  ASSERT_TRUE(AwaitQuiet());
  ASSERT_EQ(doc().OnlineTimeline.size(), 1u);
  EXPECT_EQ(doc().OnlineTimeline[0].type, "add-friend");

  // Bob sees Alice among his friends, and a heist can draw her.
  Boot("bob");
  Refresh();
  EXPECT_EQ(FriendIds(), std::vector<std::string>{alice});
  EXPECT_TRUE(friends().globalLeaderboardInvitesSent.empty());
  EXPECT_TRUE(friends().HasAnyFriend());

  // Bob removes her: gone from his list, and from hers at her next refresh.
  friends().StartCoroutine(friends().RemoveFriendIE(alice));
  ASSERT_TRUE(AwaitReal([&] { return FriendIds().empty(); }));
  ASSERT_TRUE(AwaitQuiet());
  Boot("alice");
  Refresh();
  EXPECT_TRUE(FriendIds().empty());
}

TEST_F(FriendsOnlineTest, OfflineTheButtonShowsTheCachedFriendsAfterAboutASecond) {
  Boot("offline");
  game::OnlinePlayerInfo cached;
  cached.userId = "cached";
  doc().OnlineFriends = {cached};
  doc().BotFriends = {{1, 5}};
  const double t0 = engine().clock().unscaledTime();
  friends().OpenFriendsPanel();
  friends().OpenFriendsPanel();  // a second tap while waiting changes nothing
  while (friends().refreshing) Frame();
  const double waited = engine().clock().unscaledTime() - t0;
  EXPECT_GE(waited, 1.0);
  EXPECT_LT(waited, 1.5);
  EXPECT_EQ(process_->services().http->ActiveCount(), 0u);
  EXPECT_EQ(doc().OnlineFriends.size(), 1u);
  EXPECT_NE(NoticeText().find("2"), std::string::npos);  // two friends
  EXPECT_EQ(process_->dataManager().GetFriendsPanelOpenedCount(), 1);
}

}  // namespace
}  // namespace gametest

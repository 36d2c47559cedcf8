// Real friends through the friends button: two game data folders (two guest
// accounts) against one local backend send, accept and remove a friendship;
// offline the button shows the cached friends after the waiting second.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/image/Image.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputScript.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/backend/BackendSettings.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/AvatarDataSO.h"
#include "game/social/Friends/FriendsController.h"
#include "game/social/Friends/FriendsPanelRows.h"
#include "game/social/Friends/FriendsPanelView.h"
#include "game/social/Friends/InviteFriendPanelView.h"
#include "game/social/Friends/NewFriendPanelView.h"
#include "game/social/Profile/ProfilePanelScript.h"
#include "game/ui/Panels/PanelManager.h"
#include "game/ui/Pictures/SpriteKey.h"
#include "platform/db/Sqlite.h"
#include "platform/device/DeviceInfo.h"
#include "platform/gallery/GalleryPicker.h"
#include "platform/net/HttpClient.h"
#include "tests/support/BackendFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/TutorialsSeen.h"
#include "tools/backend/src/BackendStore.h"
#include "tools/backend/src/LocalBackend.h"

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
    // The UI and its events, as the program has them, so input scripts reach the panels.
    if (engine().ui() == nullptr) {
      engine::ui::UiSystem* ui =
          engine().Adopt(std::make_unique<engine::ui::UiSystem>(engine(), nullptr));
      engine().Adopt(std::make_unique<engine::EventSystem>(engine(), ui));
    }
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
    // Past the first visit's invite-code panel.
    doc().IsFirstTimeEnter = false;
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

  std::string DescribePanels() {
    auto* queue =
        dynamic_cast<game::PanelManager*>(game::GameManager::instance()->panelManager.get());
    if (queue == nullptr) return "no queue";
    std::string text = "open:";
    for (auto* p : queue->ActivePanelList) text += " " + p->PanelId;
    text += " queued:";
    for (const auto& r : queue->ReservePanelList) text += " " + (r.Panel ? r.Panel->PanelId : "?");
    return text;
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
  ASSERT_NE(friends().panelView, nullptr);
  EXPECT_TRUE(friends().panelView->IsShown());
  EXPECT_EQ(friends().panelView->friendRequestItems.size(), 1u);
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

// A gallery photo chosen in the profile shows round on the player's own
// leaderboard row and is uploaded; another player's leaderboard shows the
// first avatar until the picture has downloaded from the backend, then the
// round picture (kept in the picture folder), and so does his new-friend
// popup. An avatar chosen afterwards uploads nothing.
TEST_F(FriendsOnlineTest, AChosenPhotoShowsOnTheOwnRowAndDownloadsOnAnotherPlayersBoard) {
  backend_ = std::make_unique<testsupport::TestBackend>();
  ASSERT_TRUE(backend_->Start());
  auto accountPicture = [&](const std::string& id) {
    return backend_->Server().Store().With([&](platform::db::Database& db) {
      auto find = db.Prepare("SELECT avatar FROM accounts WHERE id = ?1");
      find.Bind(1, id);
      return find.Step() ? find.ColumnText(0) : std::string();
    });
  };
  auto textureOf = [](const engine::ui::Image* image) -> std::optional<engine::RgbaImage> {
    engine::TexturePtr texture = game::PlayerTextureOf(image);
    if (!texture) return std::nullopt;
    return texture->image();
  };
  auto isRound = [](const engine::RgbaImage& picture) {
    return picture.width == 500 && picture.height == 500 && picture.At(0, 0).a == 0 &&
           picture.At(499, 0).a == 0 && picture.At(250, 250).a == 255;
  };

  Boot("alice");
  Refresh();
  const std::string alice = doc().ServerUserId;
  game::DataManager& data = process_->dataManager();
  data.SetPictureUploadAllowed(true);
  engine::RgbaImage photo(1200, 800, engine::Color{30, 140, 220, 255});
  const std::filesystem::path photoFile = dataDir() / "photo.png";
  ASSERT_TRUE(engine::SavePng(photo, photoFile.string()));
  process_->gallery().SetConfiguredPath(photoFile);
  auto* profile = engine().FindObjectOfType<game::ProfilePanelScript>(true);
  ASSERT_NE(profile, nullptr);
  profile->OpenPanel();
  Frame();
  profile->OpenUploadPanel();
  EXPECT_EQ(data.GetAvatarIndex(), -1);
  ASSERT_TRUE(AwaitReal([&] { return data.GetProfileUploaded() == 1; }));
  ASSERT_TRUE(AwaitQuiet());
  const std::string pictureName = accountPicture(alice);
  ASSERT_FALSE(pictureName.empty());

  // Her own row in the friends' leaderboard shows the round photo.
  friends().OpenLeaderboardFriendsTab();
  ASSERT_NE(friends().panelView->playerRankTopPart, nullptr);
  const auto own = textureOf(friends().panelView->playerRankTopPart->avatarImage);
  ASSERT_TRUE(own);
  EXPECT_TRUE(isRound(*own));

  // An avatar chosen afterwards is saved and pushed, and uploads nothing.
  profile->OpenPanel();
  Frame();
  profile->ChangeAvatar(4);
  profile->SaveChanges();
  for (int i = 0; i < 5; ++i) Frame();
  ASSERT_TRUE(AwaitQuiet());
  EXPECT_EQ(data.GetAvatarIndex(), 4);
  EXPECT_EQ(accountPicture(alice), pictureName) << "a new upload would name a new picture";
  // Back to the photo for the other player's board.
  profile->OpenPanel();
  Frame();
  profile->PickLastChosenProfile();
  profile->SaveChanges();
  ASSERT_TRUE(AwaitReal([&] { return data.GetProfileUploaded() == 1; }));
  ASSERT_TRUE(AwaitQuiet());
  ASSERT_EQ(data.GetAvatarIndex(), -1);
  const std::string shownName = accountPicture(alice);
  ASSERT_FALSE(shownName.empty());

  // Bob's global board: the first avatar at once, the download when it ends.
  Boot("bob");
  Refresh();
  friends().OpenLeaderboardAllTab();
  game::FriendLeaderBoardItem* aliceRow = nullptr;
  for (auto* row : friends().panelView->leaderBoardItems)
    if (row->pictureName == shownName) aliceRow = row;
  ASSERT_NE(aliceRow, nullptr);
  ASSERT_TRUE(AwaitReal([&] { return textureOf(aliceRow->avatarImage).has_value(); }));
  EXPECT_TRUE(isRound(*textureOf(aliceRow->avatarImage)));
  EXPECT_TRUE(std::filesystem::exists(dataDir() / "bob" / "Pictures" / (shownName + ".png")));
  // Shown again, it comes from the file: no second download.
  friends().OpenLeaderboardAllTab();
  for (auto* row : friends().panelView->leaderBoardItems)
    if (row->pictureName == shownName) {
      EXPECT_TRUE(textureOf(row->avatarImage).has_value());
    }
  EXPECT_TRUE(process_->dataManager().DownloadingPictures().empty());

  // The new-friend popup shows her picture through the same store: the
  // first avatar at once, the download when it ends.
  std::filesystem::remove(dataDir() / "bob" / "Pictures" / (shownName + ".png"));
  auto* newFriend = engine().FindObjectOfType<game::NewFriendPanelView>(true);
  ASSERT_NE(newFriend, nullptr);
  newFriend->SetPanelInfo("alice", -1, shownName, nullptr);
  EXPECT_FALSE(textureOf(newFriend->friendAvatar).has_value());
  EXPECT_EQ(game::SpriteKeyOf(newFriend->friendAvatar),
            process_->dataManager().avatarDataSO->GetAvatarSprite(0));
  ASSERT_TRUE(AwaitReal([&] { return textureOf(newFriend->friendAvatar).has_value(); }));
  EXPECT_TRUE(isRound(*textureOf(newFriend->friendAvatar)));
}

// A player's code typed by a new player (by input script) makes the
// player's next start show the newcomer and pay the first milestone once;
// the friends button then opens the panel with its tabs.
TEST_F(FriendsOnlineTest, AnInviteCodeTypedByANewPlayerPaysTheInviterOnce) {
  backend_ = std::make_unique<testsupport::TestBackend>();
  ASSERT_TRUE(backend_->Start());
  Boot("inviter");
  Refresh();
  const std::string code = doc().InviteCode;
  ASSERT_GE(code.size(), 2u);

  // The newcomer's first tap on the friends button asks for a code.
  Boot("newcomer");
  ASSERT_TRUE(AwaitReal([this] { return !process_->dataManager().GetUserAuthToken().empty(); }));
  ASSERT_TRUE(AwaitQuiet());
  ASSERT_TRUE(AwaitReal(
      [this] { return engine::ui::FindTapTarget(*engine().ui(), "BtnFriends").has_value(); }));
  const double t = engine().clock().unscaledTime();
  auto script =
      engine::ParseInputScript(std::to_string(t + 0.1) + " tap BtnFriends\n" +
                               std::to_string(t + 1) + " text InviteCodeInput " + code + "\n" +
                               std::to_string(t + 1.2) + " tap InviteCodeSubmitBtn\n");
  ASSERT_TRUE(script.error.empty()) << script.error;
  {
    engine::InputScriptPlayer player(engine(), script.events);
    game::NewFriendPanelView& welcome = *friends().newFriendPanel;
    ASSERT_TRUE(AwaitReal([&] { return welcome.IsShown(); }));
  }
  EXPECT_FALSE(doc().IsFirstTimeEnter);
  // The same code a second time is refused by the backend.
  friends().SubmitFriendInviteCodeBtn(code);
  ASSERT_TRUE(AwaitQuiet());
  EXPECT_TRUE(LogContains("Confirm Invite Code Failed"));

  // The inviter's next start: the newcomer's panel, then the bar and the milestone.
  Boot("inviter");
  auto* reward = testsupport::FindRewardPanel();
  ASSERT_TRUE(AwaitReal([&] {
    if (friends().newFriendPanel->IsShown() && !friends().newFriendPanel->IsClosing())
      friends().newFriendPanel->btnOk->onClick.Invoke();
    return testsupport::RewardsShowing(*reward) ||
           !process_->dataManager().GetPendingRewards().Sets.empty();
  })) << DescribePanels();
  EXPECT_EQ(doc().FriendsInvitedCount, 1);
  const auto sets = process_->dataManager().GetPendingRewards().Sets;
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].Reason, "InviteReward");
  ASSERT_EQ(sets[0].Items.size(), 1u);
  EXPECT_EQ(sets[0].Items[0].DiceAmount, 25);
  // A later start has nothing more to count.
  Boot("inviter");
  ASSERT_TRUE(AwaitQuiet());
  RunFor(3);
  EXPECT_EQ(doc().FriendsInvitedCount, 1);
  EXPECT_TRUE(doc().PendingInvitees.empty());

  // The friends button opens the panel: the newcomer is a friend, on the
  // board of friends and in the timeline.
  Refresh();
  game::FriendsPanelView& view = *friends().panelView;
  EXPECT_TRUE(view.IsShown());
  EXPECT_EQ(doc().OnlineFriends.size(), 1u);
  view.timeLineBtn->onClick.Invoke();
  EXPECT_EQ(view.timeLineItems.size(), 1u);
  view.leaderBoardBtn->onClick.Invoke();
  EXPECT_EQ(view.leaderBoardItems.size(), 2u);  // the newcomer and the player
  view.leaderBoardAllBtn->onClick.Invoke();
  EXPECT_GE(view.leaderBoardItems.size(), 2u);
}

TEST_F(FriendsOnlineTest, OfflineTheButtonShowsTheCachedFriendsAfterAboutASecond) {
  Boot("offline");
  game::OnlinePlayerInfo cached;
  cached.userId = "cached";
  doc().OnlineFriends = {cached};
  doc().BotFriends = {{1, 5}};
  doc().IsFirstTimeEnter = false;
  const double t0 = engine().clock().unscaledTime();
  friends().OpenFriendsPanel();
  friends().OpenFriendsPanel();  // a second tap while waiting changes nothing
  while (friends().refreshing) Frame();
  const double waited = engine().clock().unscaledTime() - t0;
  EXPECT_GE(waited, 1.0);
  EXPECT_LT(waited, 1.5);
  EXPECT_EQ(process_->services().http->ActiveCount(), 0u);
  EXPECT_EQ(doc().OnlineFriends.size(), 1u);
  // The panel opens on its requests tab; its friends board lists both and the player.
  ASSERT_NE(friends().panelView, nullptr);
  EXPECT_TRUE(friends().panelView->IsShown());
  friends().OpenLeaderboardFriendsTab();
  EXPECT_EQ(friends().panelView->leaderBoardItems.size(), 3u);
  EXPECT_EQ(process_->dataManager().GetFriendsPanelOpenedCount(), 1);
}

}  // namespace
}  // namespace gametest

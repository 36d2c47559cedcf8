// The profile picture store: the own picture and its cache, other players'
// avatars, files and downloads, and the folders.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/routine/Routine.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/config/AvatarDataSO.h"
#include "tests/game/core/data/DataManagerTestSupport.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Temp = DataManager::TempProfile;

class ProfilePictureStoreTest : public testing::PlayerStateFixture {
 protected:
  void SetUp() override {
    PlayerStateFixture::SetUp();
    avatars_.Avatars = {{"avatar0"}, {"avatar1"}, {"avatar2"}, {"avatar3"}};
    data_ = CreateManager();
    // The manager gets a pointer to the table, not a copy, so it sees the change when a test
    // empties the table later.
    data_->avatarDataSO = &avatars_;
    // A download takes a second and gives a 1000 x 600 picture.
    data_->downloadPicture = [this](const std::string& name, auto onSucceeded, auto onFailed) {
      // Noted when the request is made, before the wait, so tests can count requests without
      // letting time pass.
      requested_.push_back(name);
      return Answer(std::move(onSucceeded), std::move(onFailed));
    };
  }
  // The callbacks are taken by value because the coroutine goes on after its caller has returned.
  // References could dangle by the time the wait ends.
  engine::Routine Answer(std::function<void(const engine::RgbaImage&)> onSucceeded,
                         std::function<void(const std::string&)> onFailed) {
    co_await engine::Wait(1);
    // Read after the wait, so what counts is the flag's value when the answer arrives, not when
    // the request was made.
    if (fail_) {
      onFailed("no");
      co_return;
    }
    onSucceeded(engine::RgbaImage(1000, 600, engine::Color{200, 10, 10, 255}));
  }

  config::AvatarDataSO avatars_;
  DataManager* data_ = nullptr;
  std::vector<std::string> requested_;
  bool fail_ = false;
};

TEST_F(ProfilePictureStoreTest, BuiltInAvatarsNeedNoDiskAndAnIndexBeyondTheTableGivesTheFirst) {
  EXPECT_EQ(data_->LoadUserProfilePicture("x", 3, nullptr, Temp::None).spriteKey, "avatar3");
  EXPECT_EQ(data_->LoadUserProfilePicture("x", 9, nullptr, Temp::None).spriteKey, "avatar0");
  EXPECT_TRUE(requested_.empty());
  // With an empty table there is no first avatar to fall back to, so the result is an empty
  // picture.
  avatars_.Avatars.clear();
  EXPECT_TRUE(data_->LoadUserProfilePicture("x", 2, nullptr, Temp::None).Empty());
}

TEST_F(ProfilePictureStoreTest,
       AMissingPictureShowsThePlaceholderThenItsRoundDownloadForEveryCaller) {
  std::vector<PlayerPicture> first, second;
  const PlayerPicture now = data_->LoadUserProfilePicture(
      "abc123", -1, [&](const PlayerPicture& p) { first.push_back(p); }, Temp::TournamentPremium);
  const PlayerPicture again = data_->LoadUserProfilePicture(
      "abc123", -1, [&](const PlayerPicture& p) { second.push_back(p); }, Temp::TournamentPremium);
  EXPECT_EQ(now.spriteKey, "avatar0");
  EXPECT_EQ(again.spriteKey, "avatar0");
  // Two loads of the same name make one request. The second caller joins the running download, and
  // its callback is still called below.
  EXPECT_EQ(requested_, std::vector<std::string>{"abc123"});
  EXPECT_EQ(data_->DownloadingPictures(), std::vector<std::string>{"abc123"});

  RunFor(1.5);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  ASSERT_TRUE(first[0].IsCustom());
  const engine::RgbaImage& round = first[0].texture->image();
  EXPECT_EQ(round.width, 500);
  EXPECT_EQ(round.height, 500);
  // The corner lies about 354 pixels from the centre, outside the disc's radius of 250, so it is
  // transparent. The centre keeps the downloaded colour.
  EXPECT_EQ(round.At(0, 0).a, 0);
  EXPECT_EQ(round.At(250, 250), (engine::Color{200, 10, 10, 255}));
  EXPECT_TRUE(data_->DownloadingPictures().empty());
  const fs::path file = dataDir() / "Pictures" / "TournamentPremium" / "abc123.png";
  EXPECT_TRUE(fs::is_regular_file(file));

  // Next time the file answers at once, with no request.
  const PlayerPicture fromFile =
      data_->LoadUserProfilePicture("abc123", -1, nullptr, Temp::TournamentPremium);
  EXPECT_TRUE(fromFile.IsCustom());
  EXPECT_EQ(fromFile.texture->image(), round);
  EXPECT_EQ(requested_.size(), 1u);
}

TEST_F(ProfilePictureStoreTest, AFailedDownloadKeepsThePlaceholderAndTheNextRequestTriesAgain) {
  fail_ = true;
  int calls = 0;
  data_->LoadUserProfilePicture(
      "gone", -1, [&](const PlayerPicture&) { ++calls; }, Temp::None);
  RunFor(1.5);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(LogContains("Download Avatar gone Failed: no"));
  fail_ = false;
  data_->LoadUserProfilePicture(
      "gone", -1, [&](const PlayerPicture&) { ++calls; }, Temp::None);
  RunFor(1.5);
  EXPECT_EQ(calls, 1);
  // The second request shows that a failure takes the name off the running downloads. Otherwise
  // the new caller would wait on a download that has already ended.
  EXPECT_EQ(requested_.size(), 2u);
}

TEST_F(ProfilePictureStoreTest, ANameThatIsNoPlainWordStaysInsideThePictureFolder) {
  for (const std::string name : {"../x", "../../etc/passwd", "a/b", "..", "", "x\\y", "a b"}) {
    const std::string file = DataManager::PictureFileName(name);
    EXPECT_EQ(file.find('/'), std::string::npos) << name;
    EXPECT_EQ(file.find(".."), std::string::npos) << name;
    EXPECT_EQ(file.find('\\'), std::string::npos) << name;
    EXPECT_FALSE(file.empty()) << name;
  }
  // A name of letters, digits, underscore and hyphen is used unchanged. Replaced names must still
  // differ from each other, or two players would share one file.
  EXPECT_EQ(DataManager::PictureFileName("Ab_9-z"), "Ab_9-z");
  EXPECT_NE(DataManager::PictureFileName("../x"), DataManager::PictureFileName("../y"));

  data_->LoadUserProfilePicture("../x", -1, nullptr, Temp::TournamentLeaderboard);
  RunFor(1.5);
  const fs::path folder = dataDir() / "Pictures" / "TournamentLeaderboard";
  ASSERT_TRUE(fs::is_directory(folder));
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    ++files;
    EXPECT_EQ(entry.path().parent_path(), folder);
  }
  EXPECT_EQ(files, 1);
  // This is where "../x" would have ended up if it had been joined to the TournamentLeaderboard
  // folder as it stands.
  EXPECT_FALSE(fs::exists(dataDir() / "Pictures" / "x.png"));
}

TEST_F(ProfilePictureStoreTest, TheOwnPictureIsCachedAndClearingATournamentFolderKeepsTheOthers) {
  data_->SetAvatarIndex(2);
  EXPECT_EQ(data_->GetProfileSprite().spriteKey, "avatar2");
  // With index -1 the player's own picture is wanted. None has been saved yet, so the sprite is
  // empty and the load gives nothing.
  data_->SetAvatarIndex(-1);
  EXPECT_TRUE(data_->GetProfileSprite().Empty());
  EXPECT_FALSE(data_->LoadProfilePicture(Temp::None));

  const engine::RgbaImage own(500, 500, engine::Color{1, 2, 3, 255});
  data_->SaveProfileTexture(own, Temp::None);
  const fs::path file = dataDir() / "Pictures" / "ProfilePicture.png";
  ASSERT_TRUE(fs::is_regular_file(file));
  fs::remove(file);
  // Served from the cache, without the disk.
  auto loaded = data_->LoadProfilePicture(Temp::None);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->texture->image(), own);
  EXPECT_TRUE(data_->GetProfileSprite().IsCustom());

  // Saving again puts back the file removed above, so the last check can show that clearing the
  // tournament folder leaves it alone.
  data_->SaveProfileTexture(own, Temp::None);
  data_->LoadUserProfilePicture("p1", -1, nullptr, Temp::TournamentPremium);
  RunFor(1.5);
  // No time passes after this request, so p1 is already a file while p2 is still downloading.
  // Clearing has to delete the one and forget the other, and keep the folder itself.
  data_->LoadUserProfilePicture("p2", -1, nullptr, Temp::TournamentPremium);
  data_->ClearTempPictures(Temp::TournamentPremium);
  EXPECT_TRUE(data_->DownloadingPictures().empty());
  const fs::path premium = dataDir() / "Pictures" / "TournamentPremium";
  EXPECT_TRUE(fs::is_directory(premium));
  EXPECT_TRUE(fs::is_empty(premium));
  EXPECT_TRUE(fs::is_regular_file(file));
}

}  // namespace
}  // namespace game

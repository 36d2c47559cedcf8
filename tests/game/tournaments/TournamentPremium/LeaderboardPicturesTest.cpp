// Players' pictures on the tournaments' leaderboards: the own photo on the
// own row and strip, another account's uploaded picture downloaded from the
// local backend into the board's own picture folder, an avatar by its index;
// a pooled row given to another player before a download ends keeps the
// picture it shows now.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/image/Image.h"
#include "engine/ui/Image.h"
#include "game/core/config/AvatarDataSO.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumView.h"
#include "game/ui/Pictures/SpriteKey.h"
#include "platform/db/Sqlite.h"
#include "tests/game/tournaments/TournamentPremium/PremiumWorld.h"
#include "tools/backend/src/BackendStore.h"
#include "tools/backend/src/LocalBackend.h"

namespace premiumtest {
namespace {

std::optional<engine::RgbaImage> TextureOf(const engine::ui::Image* image) {
  engine::TexturePtr texture = game::PlayerTextureOf(image);
  if (!texture) return std::nullopt;
  return texture->image();
}

bool IsRound500(const engine::RgbaImage& picture) {
  return picture.width == 500 && picture.height == 500 && picture.At(0, 0).a == 0 &&
         picture.At(499, 499).a == 0 && picture.At(250, 250).a == 255;
}

game::LeaderboardUserData Entry(const std::string& id, int avatarIndex, const std::string& picture,
                                int score) {
  game::LeaderboardUserData e;
  e.userId = id;
  e.userName = "بازیکن " + id;
  e.userIndexAvatar = avatarIndex;
  e.userAvatar = picture;
  e.tokenAmount = score;
  return e;
}

// The player first, another account's uploaded picture second, an avatar third.
game::TournamentLeaderBoardData Standings(const std::string& me, const std::string& second) {
  game::TournamentLeaderBoardData data;
  data.current.rank = 1;
  data.current.tokenAmount = 30;
  data.top100.emplace();
  data.top100->push_back(Entry(me, -1, "", 30));
  data.top100->push_back(second == "avatar 5" ? Entry("dave", 5, "", 20)
                                              : Entry("bob", -1, second, 20));
  data.top100->push_back(Entry("carol", 3, "", 10));
  return data;
}

class LeaderboardPicturesTest : public PremiumWorld {
 protected:
  // Puts a picture of another account on the backend, as its upload would.
  void UploadForAnotherAccount(const std::string& name) {
    const auto png =
        engine::EncodePng(engine::RgbaImage(600, 400, engine::Color{200, 40, 90, 255}));
    ASSERT_TRUE(png);
    backend_->Server().Store().With([&](platform::db::Database& db) {
      db.Prepare("INSERT INTO avatars (name, account_id, png) VALUES (?1, ?2, ?3)")
          .Bind(1, name)
          .Bind(2, "bob")
          .BindBlob(3, *png)
          .Run();
      return 0;
    });
  }
  std::string AvatarKey(int index) { return data().avatarDataSO->GetAvatarSprite(index); }
  bool AwaitDownloads() {
    return AwaitReal([&] { return data().DownloadingPictures().empty(); }) && AwaitQuiet();
  }
};

TEST_F(LeaderboardPicturesTest, EveryRowShowsItsPlayersPictureOnBothBoards) {
  StartServers();
  BootPlayer();
  const std::string me = data().GetServerUserId();
  ASSERT_FALSE(me.empty());
  data().SaveProfileTexture(engine::RgbaImage(500, 500, engine::Color{30, 140, 220, 255}),
                            game::DataManager::TempProfile::None);
  data().SetAvatarIndex(-1);
  UploadForAnotherAccount("bobdaily");
  UploadForAnotherAccount("bobpremium");

  // The daily tournament: rows and the pinned own strip.
  controller().SetLeaderboardPanel(Standings(me, "bobdaily"));
  auto& daily = panel();
  ASSERT_EQ(daily.ranksElemans.size(), 3u);
  EXPECT_TRUE(TextureOf(daily.ranksElemans[0].avatarImage)) << "the own photo";
  ASSERT_TRUE(daily.myRankPinned);
  EXPECT_TRUE(TextureOf(daily.myrank.avatarImage)) << "the own strip";
  EXPECT_EQ(game::SpriteKeyOf(daily.ranksElemans[2].avatarImage), AvatarKey(3));
  EXPECT_EQ(game::SpriteKeyOf(daily.ranksElemans[1].avatarImage), AvatarKey(0))
      << "the first avatar while the picture downloads";
  ASSERT_TRUE(AwaitReal([&] { return TextureOf(daily.ranksElemans[1].avatarImage).has_value(); }));
  EXPECT_TRUE(IsRound500(*TextureOf(daily.ranksElemans[1].avatarImage)));
  EXPECT_TRUE(
      std::filesystem::exists(dataDir() / "Pictures" / "TournamentLeaderboard" / "bobdaily.png"));

  // The premium contest: its rows, its podium and its own strip; its own folder.
  premium().SetLeaderboardPanel(Standings(me, "bobpremium"));
  game::TournamentPremiumView& view = *premium()._viewPanel;
  ASSERT_EQ(view.ranksElemans.size(), 3u);
  ASSERT_EQ(view.topRankEleman.size(), 3u);
  EXPECT_TRUE(TextureOf(view.topRankEleman[0].avatarImage)) << "the own photo on the podium";
  EXPECT_TRUE(TextureOf(view.myRank.avatarImage)) << "the own strip";
  EXPECT_EQ(game::SpriteKeyOf(view.topRankEleman[2].avatarImage), AvatarKey(3));
  ASSERT_TRUE(AwaitReal([&] {
    return TextureOf(view.ranksElemans[1].avatarImage).has_value() &&
           TextureOf(view.topRankEleman[1].avatarImage).has_value();
  }));
  EXPECT_TRUE(IsRound500(*TextureOf(view.topRankEleman[1].avatarImage)));
  EXPECT_TRUE(
      std::filesystem::exists(dataDir() / "Pictures" / "TournamentPremium" / "bobpremium.png"));
  ASSERT_TRUE(AwaitDownloads());

  // Refilled before a download ends, the pooled row shows its new player.
  UploadForAnotherAccount("boblate");
  controller().SetLeaderboardPanel(Standings(me, "boblate"));
  controller().SetLeaderboardPanel(Standings(me, "avatar 5"));
  ASSERT_TRUE(AwaitDownloads());
  EXPECT_TRUE(
      std::filesystem::exists(dataDir() / "Pictures" / "TournamentLeaderboard" / "boblate.png"));
  EXPECT_EQ(game::SpriteKeyOf(daily.ranksElemans[1].avatarImage), AvatarKey(5));
  EXPECT_FALSE(TextureOf(daily.ranksElemans[1].avatarImage));
}

}  // namespace
}  // namespace premiumtest

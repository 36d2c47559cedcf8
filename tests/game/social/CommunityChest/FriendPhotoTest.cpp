// A real friend's uploaded photo reaches every view that shows friends
// through the friends interface: the community chest's cells, its friends
// list and its reward screen, and the rent target the friend stands for on
// the board; a friend with a built-in avatar keeps the avatar's picture.

#include <gtest/gtest.h>

#include "engine/image/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/TileAction/RentItemScript.h"
#include "game/board/TileAction/RentManager.h"
#include "game/core/config/AvatarDataSO.h"
#include "game/social/CommunityChest/CommunityChestPanels.h"
#include "game/ui/Pictures/SpriteKey.h"
#include "tests/game/social/CommunityChest/CommunityChestWorld.h"

namespace chesttest {
namespace {

constexpr const char* kPhoto = "sara-photo";

class FriendPhotoTest : public CommunityChestWorld {
 protected:
  // Two real friends, "Real 0" with an uploaded photo already kept on disk
  // (as after an earlier download) and "Real 1" with avatar 2, and bots.
  void StartWithFriends() {
    StartGame([](platform::PlayerPrefs& p) { p.SetInt("BoardRentCount", 1); });
    MakeReady(2, 3);
    game::FriendJsonData& f = *friends()._model->DataJson;
    f.OnlineFriends[0].userIndexAvatar = -1;
    f.OnlineFriends[0].userAvatar = kPhoto;
    f.OnlineFriends[1].userIndexAvatar = 2;
    ASSERT_TRUE(engine::SavePng(engine::RgbaImage(500, 500, engine::Color{200, 30, 30, 255}),
                                data().GetPath(kPhoto, game::DataManager::TempProfile::None)));
  }
  std::string AvatarKey(int index) { return data().avatarDataSO->GetAvatarSprite(index); }
  // The photo (a texture of its own) or the avatar's key on `image`.
  void ExpectPhoto(const engine::ui::Image* image, const std::string& where) {
    ASSERT_NE(image, nullptr) << where;
    EXPECT_NE(game::PlayerTextureOf(image), nullptr) << where << ": the friend's photo";
  }
  void ExpectAvatar(const engine::ui::Image* image, const std::string& where) {
    ASSERT_NE(image, nullptr) << where;
    EXPECT_EQ(game::PlayerTextureOf(image), nullptr) << where;
    EXPECT_EQ(game::SpriteKeyOf(image), AvatarKey(2)) << where << ": the friend's avatar";
  }
};

TEST_F(FriendPhotoTest, TheFriendsInterfaceCarriesThePhotoOrTheAvatar) {
  StartWithFriends();
  const auto [name, photo] = friends().GetRealFriendData("real-0");
  EXPECT_EQ(name, "Real 0");
  EXPECT_EQ(photo.pictureName, kPhoto);
  const auto [other, avatar] = friends().GetRealFriendData("real-1");
  EXPECT_EQ(avatar, game::FriendPicture::FromKey(AvatarKey(2)));
  const auto all = friends().GetAllFriends();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[0].first.pictureName, kPhoto);
  EXPECT_FALSE(all[1].first.IsPhoto());
  for (std::size_t i = 2; i < all.size(); ++i)
    EXPECT_FALSE(all[i].first.IsPhoto()) << "a bot has its rival's picture";
}

TEST_F(FriendPhotoTest, ARentTargetOfAFriendWithAPhotoShowsThePhoto) {
  StartWithFriends();
  auto* rent = dynamic_cast<game::RentManager*>(hub()->rentManager);
  ASSERT_NE(rent, nullptr);
  auto& list = *data().BoardRentInfoJson;
  ASSERT_EQ(list.size(), 1u);
  const int tile = list.front().tileIndex;
  for (const char* id : {"real-0", "real-1"}) {
    list.front().rivalIndex = -1;
    list.front().rivalRealFriendId = id;
    rent->CreateRentTiles();
    ASSERT_TRUE(rent->rentItems.count(tile)) << id;
    game::RentItemScript* marker = rent->rentItems.at(tile);
    ASSERT_NE(marker->look, nullptr);
    engine::Transform* face = marker->look->transform().Find("rivalFrontImage");
    ASSERT_NE(face, nullptr);
    auto* image = face->gameObject().GetComponent<engine::ui::Image>();
    if (std::string(id) == "real-0") {
      EXPECT_EQ(marker->GetRivalInfo().second.pictureName, kPhoto);
      ExpectPhoto(image, "the rent target");
    } else {
      ExpectAvatar(image, "the rent target");
    }
  }
}

TEST_F(FriendPhotoTest, TheChestsCellsFriendsListAndRewardScreenShowTheFriendsPhoto) {
  StartWithFriends();
  // The chest's friends list, while it counts down.
  doc().CommunityChestClaimTime = data().Clock().Now().AddHours(5);
  chest().OpenCommunityChestPanel();
  RunFor(1);
  ASSERT_NE(chest()._viewMainPanel, nullptr);
  const auto& rows = chest()._viewMainPanel->tempList;
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0]->avatarNameText->text(), "Real 0");
  ExpectPhoto(rows[0]->avatarImage, "the friends list");
  ExpectAvatar(rows[1]->avatarImage, "the friends list");
  chest()._viewMainPanel->ClosePanel();
  RunFor(1);

  // The mini-game's cells.
  doc().CommunityChestClaimTime = data().Clock().Now().AddHours(-1);
  chest().OpenCommunityChestPanel();
  ASSERT_TRUE(RunUntil([&] { return StartClickable(); }, 30)) << "the start button";
  int seen = 0;
  for (auto* cell : view()->friendsItem) {
    if (cell->nameText->text() == "Real 0") {
      ExpectPhoto(cell->avatarImage, "a chest cell");
      ++seen;
    } else if (cell->nameText->text() == "Real 1") {
      ExpectAvatar(cell->avatarImage, "a chest cell");
      ++seen;
    }
  }
  EXPECT_EQ(seen, 2) << "both real friends take a cell";

  // The reward screen's helpers.
  std::vector<game::FriendPicture> helpers{friends().GetAllFriends()[0].first,
                                           friends().GetAllFriends()[1].first};
  view()->rewardManager->SetCommunitytReward(100, helpers, {}, {});
  ExpectPhoto(view()->rewardManager->rivalsAvatar[0], "the reward screen");
  ExpectAvatar(view()->rewardManager->rivalsAvatar[1], "the reward screen");
}

}  // namespace
}  // namespace chesttest

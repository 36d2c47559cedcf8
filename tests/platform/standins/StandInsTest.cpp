/*
 * Checks four classes for sharing, picture picking, store pages and video playback through what
 * they record and report back. The tests share no state, and results are ready when a call
 * returns, so they are checked without waiting. Refusals show up as a false return or an empty
 * picture, and the tests also check what such a call leaves behind.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/fs/AtomicFile.h"
#include "platform/gallery/GalleryPicker.h"
#include "platform/share/ShareSheet.h"
#include "platform/store/AppStore.h"
#include "platform/video/VideoPlayer.h"
#include "tests/support/TempDir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The url is the fourth field of the request; the empty fields around it do not stop the share.
TEST(ShareSheet, RecordsWhatWasShared) {
  ShareSheet sheet;
  EXPECT_TRUE(sheet.Share({"بیا بازی کنیم", "Invite", "", "https://example.test/i/ABC", ""}));
  ASSERT_EQ(sheet.Shared().size(), 1u);
  EXPECT_EQ(sheet.Shared()[0].url, "https://example.test/i/ABC");
}

// Prepares one real PNG and one text file, so a pick is decided by whether the content decodes.
// The picture is 2 wide and 3 high, which would expose swapped dimensions.
class GalleryPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    picture_ = dir_ / "avatar.png";
    ASSERT_TRUE(WriteFileAtomic(picture_,
                                *engine::EncodePng(engine::RgbaImage(2, 3, {200, 200, 200, 200}))));
    ASSERT_TRUE(WriteFileAtomic(dir_ / "notes.txt", "not a picture"));
  }
  testsupport::TempDir dir_;
  fs::path picture_;
};

TEST_F(GalleryPickerTest, PicksTheConfiguredPictureAtOnce) {
  GalleryPicker picker(picture_);
  std::optional<PickedImage> got;
  picker.Pick([&](std::optional<PickedImage> p) { got = std::move(p); });
  ASSERT_TRUE(got);
  EXPECT_EQ(got->image.width, 2);
  EXPECT_EQ(got->image.height, 3);
  EXPECT_EQ(got->path, picture_);
  picker.SetConfiguredPath(dir_ / "notes.txt");
  // Needed because the check inside the callback would go unnoticed if the callback did not run. A
  // file that is no picture must still be answered, with an empty result, and counts as a pick.
  bool called = false;
  picker.Pick([&](std::optional<PickedImage> p) {
    called = true;
    EXPECT_FALSE(p);
  });
  EXPECT_TRUE(called);
  EXPECT_EQ(picker.Picks(), 2);
}

// A drop is refused until someone has called Pick. Unreadable or missing files leave the request
// open, a good picture answers it, and Cancel answers with nothing. The two results for two picks
// show that neither callback ran twice.
TEST_F(GalleryPickerTest, WaitsForAPictureDroppedOnTheWindow) {
  GalleryPicker picker;
  EXPECT_FALSE(picker.OnFileDropped(picture_)) << "nobody asked";
  std::vector<std::string> results;
  picker.Pick([&](std::optional<PickedImage> p) {
    results.push_back(p ? p->path.filename().string() : "nothing");
  });
  EXPECT_TRUE(picker.Waiting());
  EXPECT_FALSE(picker.OnFileDropped(dir_ / "notes.txt"));
  EXPECT_FALSE(picker.OnFileDropped(dir_ / "missing.png"));
  EXPECT_TRUE(picker.Waiting());
  EXPECT_TRUE(picker.OnFileDropped(picture_));
  EXPECT_FALSE(picker.Waiting());
  picker.Pick([&](std::optional<PickedImage> p) { results.push_back(p ? "picked" : "nothing"); });
  picker.Cancel();
  EXPECT_EQ(results, (std::vector<std::string>{"avatar.png", "nothing"}));
}

TEST(AppStore, OpensStorePagesOnlyForValidPackageIds) {
  // The id becomes part of an address, so characters such as '/', '?' and ';' must be refused. The
  // accepted ids have several parts joined by dots, none of them empty or starting with a digit.
  const std::pair<const char*, bool> ids[] = {
      {"ir.studio.game", true},
      {"com.example_1.app2", true},
      {"game", false},
      {"ir..game", false},
      {"ir.1game", false},
      {".ir.game", false},
      {"ir.game/../../x", false},
      {"ir.game;rm -rf", false},
      {"", false},
      {"ir.game?x=https://evil", false},
  };
  for (const auto& [id, valid] : ids) EXPECT_EQ(AppStore::IsValidPackageId(id), valid) << id;

  AppStore store;
  std::vector<std::string> opened;
  // Takes the place of really opening a page; returning true reports success.
  store.SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_TRUE(store.OpenMyketDetails("ir.studio.game"));
  EXPECT_TRUE(store.OpenMyketComment("ir.studio.game"));
  EXPECT_TRUE(store.OpenBazaarDetails("ir.studio.game"));
  EXPECT_FALSE(store.OpenMyketDetails("ir.game?x=https://evil"));
  // The refused id left no intent behind, so just the three good calls are recorded.
  ASSERT_EQ(store.Intents().size(), 3u);
  EXPECT_EQ(store.Intents()[0].action, "android.intent.action.VIEW");
  EXPECT_EQ(store.Intents()[0].data, "myket://details?id=ir.studio.game");
  EXPECT_EQ(store.Intents()[0].package, "ir.mservices.market");
  EXPECT_EQ(store.Intents()[1].data, "myket://comment?id=ir.studio.game");
  EXPECT_EQ(store.Intents()[2].action, "android.intent.action.EDIT");
  EXPECT_EQ(store.Intents()[2].package, "com.farsitel.bazaar");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://myket.ir/app/ir.studio.game",
                                              "https://myket.ir/app/ir.studio.game",
                                              "https://cafebazaar.ir/app/ir.studio.game"}));
}

// With intentsFail set, the attempt is still recorded but returns false, which tells the caller to
// try another way. Search and plain links open as web or tg addresses and keep working.
TEST(AppStore, FailingIntentsLetTheCallerFallBack) {
  AppStore::Settings settings;
  settings.intentsFail = true;
  AppStore store(settings);
  EXPECT_FALSE(store.OpenMyketComment("ir.studio.game"));
  EXPECT_EQ(store.Intents().size(), 1u);
  EXPECT_TRUE(store.OpenMyketSearch("ir.studio.game"));
  EXPECT_EQ(store.OpenedUrls().back(), "https://myket.ir/search/?query=ir.studio.game");
  EXPECT_TRUE(store.OpenLink("https://t.me/support"));
  EXPECT_TRUE(store.OpenLink("tg://resolve?domain=support"));
  // Refused for their scheme, or for the space in the host; even myket, which the store builds
  // itself, is not accepted as a link from outside.
  for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "https://a b", "myket://x"})
    EXPECT_FALSE(store.OpenLink(bad)) << bad;
}

// Time advances just while playing, so updates before Play and during Pause are ignored.
TEST(VideoPlayer, KeepsTimeAndFinishesOnce) {
  VideoPlayer player(33.0, "trailer_still.png");
  int finished = 0;
  player.onFinished = [&] { ++finished; };
  player.Update(1.0);
  EXPECT_EQ(player.Time(), 0.0) << "not playing yet";
  player.Play();
  for (int i = 0; i < 20; ++i) player.Update(1.0);
  EXPECT_DOUBLE_EQ(player.Time(), 20.0);
  player.Pause();
  player.Update(5.0);
  EXPECT_DOUBLE_EQ(player.Time(), 20.0);
  player.Play();
  // 20 + 20 would be 40, but time stops at the length of 33. Reaching the end also stops playback,
  // which is why the next update does not call onFinished again.
  player.Update(20.0);
  EXPECT_DOUBLE_EQ(player.Time(), 33.0);
  EXPECT_FALSE(player.IsPlaying());
  player.Update(1.0);
  EXPECT_EQ(finished, 1);
  player.Stop();
  EXPECT_EQ(player.Time(), 0.0);
  EXPECT_EQ(player.StillImage(), "trailer_still.png");
}

}  // namespace
}  // namespace platform

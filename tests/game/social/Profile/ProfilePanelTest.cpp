// The profile in the running game: the settings' picture opens it, an avatar
// or a name is kept only when saved, the upload button asks for the bought
// permission (with the contest's crown badge while it runs), and a bought
// permission opens the desktop gallery, whose typed path becomes the round
// 500 x 500 own picture shown in the settings.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/input/InputScript.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/core/config/AvatarDataSO.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/social/Profile/AvatarModel.h"
#include "game/social/Profile/GalleryPathPanel.h"
#include "game/social/Profile/ProfilePanelScript.h"
#include "game/social/Profile/UploadPictureScript.h"
#include "game/ui/Badges/TournamentPremiumCrownReward.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Pictures/SpriteKey.h"
#include "game/ui/Settings/SettingPanelScript.h"
#include "platform/gallery/GalleryPicker.h"
#include "platform/outside/Attribution.h"
#include "tests/support/CollectRewardPanel.h"
#include "tests/support/FakeContest.h"
#include "tests/support/GameWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace gametest {
namespace {

using testsupport::FakeContest;

// Boots the real game in a data folder, opens the profile through scripted taps on named targets,
// and reads the outcome from the panels, the saved data and the service fakes. Start seeds
// settings and prefs before the boot and hangs the fake contest on the hub after it; OpenProfile
// and Tap then drive the screens. The contest and the data folder outlive process_.reset(), so a
// test can stop the game and boot it again on what was saved. The tests go from choosing an avatar
// to buying the permission, picking a photo, cancelling, and stopping mid-purchase.
class ProfilePanelTest : public GameWorld {
 protected:
  // `purchases` picks how the shop answers: "approve" lets a purchase through without a tap,
  // "dialog" leaves it in flight until ButtonPurchaseConfirm is tapped.
  void Start(std::function<void(platform::PlayerPrefs&)> more = {},
             const std::string& purchases = "approve") {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game boots. With "approve" it holds {"purchaseConfirm": "approve"}.
    std::ofstream(dataDir() / "settings.json")
        << R"({"purchaseConfirm": ")" << purchases << R"("})";
    // `more` runs after the default avatar is set, so a test may override it as well as add prefs
    // of its own.
    StartGame([&](platform::PlayerPrefs& p) {
      p.SetInt("userAvatarIndex", 1);
      if (more) more(p);
    });
    // The hub comes with the game, so the contest can be attached only after StartGame, and again
    // after each restart.
    hub()->tournamentPremiumController = &contest;
    RunFor(1);
  }
  // Searches at each call and dereferences the result unchecked: the object must exist in the
  // running game, and the reference must not be kept past process_.reset().
  template <typename T>
  T& Find() {
    return *engine().FindObjectOfType<T>(true);
  }
  game::ProfilePanelScript& profile() { return Find<game::ProfilePanelScript>(); }
  game::UploadPictureScript& upload() { return Find<game::UploadPictureScript>(); }
  game::GalleryPathPanel& pathPanel() { return Find<game::GalleryPathPanel>(); }
  game::RewardManager& rewards() { return *testsupport::AsRewardPanel(ui().rewardManager()); }
  // The menu, then the profile from the player's picture in it.
  void OpenProfile() {
    // The taps are spaced so that the menu has time to open before the picture inside it is
    // tapped.
    Script("0.1 tap MenuBtn\n0.6 tap SettingProfileBtn\n");
    ASSERT_TRUE(RunUntil([&] { return profile().IsShown(); }, 5));
  }
  // Looks for the target first, so a missing button fails under its own name and not at some later
  // check. The run of 0.8 covers the tap at 0.1 and leaves 0.7 for what it sets off. The assertion
  // returns from this helper only; the test body carries on.
  void Tap(const std::string& name) {
    ASSERT_TRUE(engine::ui::FindTapTarget(*ui_, name).has_value()) << name;
    Script("0.1 tap " + name + "\n");
    RunFor(0.8);
  }
  std::string Avatar(int index) { return data().avatarDataSO->GetAvatarSprite(index); }
  std::filesystem::path OwnPictureFile() { return dataDir() / "Pictures" / "ProfilePicture.png"; }
  // A picture file of `w` x `h`, red on the left half and blue on the right.
  std::filesystem::path Photo(int w, int h) {
    // The image starts all red; the loops then repaint the columns from w / 2 on, for a width of
    // 1000 those from 500 to 999.
    engine::RgbaImage photo(w, h, engine::Color{200, 0, 0, 255});
    for (int y = 0; y < h; ++y)
      for (int x = w / 2; x < w; ++x) photo.Set(x, y, engine::Color{0, 0, 200, 255});
    const std::filesystem::path path = dataDir() / "photo.png";
    engine::SavePng(photo, path.string());
    return path;
  }

  // Its crownPrices pile up over several starts within one test, so a test that counts them per
  // round has to clear them.
  FakeContest contest;
};

// The two choices are kept at different moments: the name as soon as its own save button is
// tapped, the avatar only with ProfileSaveBtn. That is why the name is checked while the profile
// is still open.
TEST_F(ProfilePanelTest, AnAvatarAndANameAreKeptOnlyWhenSavedAndShowInTheSettings) {
  Start();
  OpenProfile();
  ASSERT_EQ(profile().avatarList.size(), data().avatarDataSO->Avatars.size());
  EXPECT_EQ(game::SpriteKeyOf(profile().userAvatarImage), Avatar(1));
  EXPECT_EQ(profile().txtUserName->text(), data().GetUserName());
  EXPECT_FALSE(profile().lastChosenPicture->gameObject().activeSelf()) << "no own picture yet";

  // A choice closed without saving changes nothing.
  Tap("ProfileAvatar3");
  // The tapped avatar is previewed at once, while the saved index stays 1 until the profile is
  // saved.
  EXPECT_EQ(game::SpriteKeyOf(profile().userAvatarImage), Avatar(3));
  Tap("ProfilePanelCloseBtn");
  EXPECT_EQ(data().GetAvatarIndex(), 1);

  OpenProfile();
  EXPECT_EQ(game::SpriteKeyOf(profile().userAvatarImage), Avatar(1)) << "reloaded on opening";
  Tap("ProfileAvatar3");
  Tap("ProfileChangeNameBtn");
  Script("0.1 text ChangeNameInput بازیکن تازه\n0.4 tap ChangeNameSaveBtn\n");
  RunFor(1);
  EXPECT_EQ(data().GetUserName(), "بازیکن تازه");
  EXPECT_EQ(profile().txtUserName->text(), "بازیکن تازه");
  // A blank name keeps the one there is.
  Tap("ProfileChangeNameBtn");
  Script("0.1 text ChangeNameInput    \n0.4 tap ChangeNameSaveBtn\n");
  RunFor(1);
  EXPECT_EQ(data().GetUserName(), "بازیکن تازه");
  Tap("ProfileSaveBtn");
  EXPECT_FALSE(profile().IsShown());
  EXPECT_EQ(data().GetAvatarIndex(), 3);
  // Saving an avatar writes no picture file and never opens the gallery.
  EXPECT_FALSE(std::filesystem::exists(OwnPictureFile()));
  EXPECT_EQ(process_->gallery().Picks(), 0);
  EXPECT_EQ(game::SpriteKeyOf(ui().settingPanelScript->avatarImage), Avatar(3));
}

TEST_F(ProfilePanelTest,
       WithoutThePermissionTheUploadButtonOpensItsPanelWithTheCrownBadgeOnlyInTheContest) {
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running);
    Start();
    // Set after the boot but before the upload panel opens; the badge has to follow the state at
    // that time.
    contest.running = running;
    OpenProfile();
    Tap("ProfileUploadBtn");
    ASSERT_TRUE(upload().IsShown());
    EXPECT_TRUE(profile().IsShown()) << "the upload panel opens over the profile";
    EXPECT_EQ(upload().priceTxt->text(), "000,29") << "29000, grouped for the right-to-left label";
    EXPECT_EQ(upload().tournamentPremiumReward->gameObject().activeSelf(), running);
    if (running) {
      EXPECT_EQ(upload().tournamentPremiumReward->numToAddText->text(), "<sprite=0> + 2");
    }
    EXPECT_EQ(process_->gallery().Picks(), 0);
    Tap("UploadPictureCloseBtn");
    EXPECT_FALSE(upload().IsShown());
    // Ends this game before the next round boots another one on the same data folder.
    process_.reset();
  }
}

// Follows one purchase to its end: paid, a wrong file refused, a photo accepted, then the profile
// opened again. The default "approve" answer means no confirm dialog has to be tapped.
TEST_F(ProfilePanelTest,
       ABoughtPermissionOpensTheGalleryAndThePickedPhotoBecomesTheRoundOwnPicture) {
  Start();
  contest.running = true;
  OpenProfile();
  Tap("ProfileUploadBtn");
  Tap("UploadPicturePurchaseBtn");
  // Paid: the permission and the crowns are saved, the revenue is reported
  // in rials, and the gallery waits for a path.
  ASSERT_TRUE(RunUntil([&] { return pathPanel().IsShown(); }, 5));
  EXPECT_TRUE(data().IsPictureUploadAllowed());
  // Comparing the whole list also proves that the crowns were asked for once, with the price of
  // 29000.
  EXPECT_EQ(contest.crownPrices, std::vector<int32_t>{29000});
  EXPECT_EQ(testsupport::PendingSets(rewards()), 1) << "the two crowns wait in the reward panel";
  const auto* revenue = process_->services().attribution->Events().Last("revenue");
  ASSERT_NE(revenue, nullptr);
  // Ten times the price: 29000 x 10 = 290000.
  EXPECT_EQ(revenue->data["amount"], 290000.0);
  EXPECT_EQ(revenue->data["currency"], "Rial");
  EXPECT_TRUE(process_->gallery().Waiting());

  // A file that is no picture keeps the pick waiting with an error.
  const std::filesystem::path text = dataDir() / "notes.txt";
  std::ofstream(text) << "not a picture";
  Script("0.1 text GalleryPathInput " + text.string() + "\n0.4 tap GalleryPathOkBtn\n");
  RunFor(1);
  EXPECT_TRUE(pathPanel().IsShown());
  EXPECT_TRUE(pathPanel().errorText->gameObject().activeSelf());
  EXPECT_TRUE(data().IsPictureUploadAllowed());

  // Twice as tall as wide on purpose. Shrunk whole to a height of 500 it would be only 250 wide,
  // covering x from 125 to 375, and the colour checks at x = 100 and x = 400 would miss it.
  // Filling the square keeps the colour border at x = 250.
  const std::filesystem::path photo = Photo(1000, 2000);
  Script("0.1 text GalleryPathInput " + photo.string() + "\n0.4 tap GalleryPathOkBtn\n");
  RunFor(1.5);
  EXPECT_FALSE(pathPanel().IsShown());
  EXPECT_FALSE(profile().IsShown()) << "saved and closed";
  // With the own picture saved, -1 takes the place of an avatar's index.
  EXPECT_EQ(data().GetAvatarIndex(), -1);
  EXPECT_EQ(data().GetProfileUploaded(), 0) << "offline: the upload waits for the next start";
  EXPECT_FALSE(data().IsPictureUploadAllowed()) << "one purchase permits one photo";
  auto saved = engine::LoadImageFile(OwnPictureFile().string());
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->width, 500);
  ASSERT_EQ(saved->height, 500);
  EXPECT_EQ(saved->At(0, 0).a, 0) << "the corners are cut away";
  EXPECT_EQ(saved->At(499, 499).a, 0);
  EXPECT_EQ(saved->At(100, 250), (engine::Color{200, 0, 0, 255}));
  EXPECT_EQ(saved->At(400, 250), (engine::Color{0, 0, 200, 255}));
  const engine::TexturePtr shown = game::PlayerTextureOf(ui().settingPanelScript->avatarImage);
  ASSERT_NE(shown, nullptr);
  // Compares every pixel, so the settings must show the finished round picture and not the photo
  // as picked.
  EXPECT_EQ(shown->image(), *saved);

  // The crowns are collected; opened again, the last photo is offered and an
  // avatar can replace it.
  ASSERT_TRUE(RunUntil([&] { return testsupport::CollectRewardPanel(rewards()); }, 30));
  OpenProfile();
  EXPECT_TRUE(profile().lastChosenPicture->gameObject().activeSelf());
  ASSERT_TRUE(profile().galleryProfileTexture.has_value());
  // Goes from avatar to photo and back to the avatar, so the last choice before saving must win in
  // both directions.
  Tap("ProfileAvatar5");
  Tap("ProfileLastPictureBtn");
  ASSERT_NE(game::PlayerTextureOf(profile().userAvatarImage), nullptr);
  Tap("ProfileAvatar5");
  Tap("ProfileSaveBtn");
  EXPECT_EQ(data().GetAvatarIndex(), 5);
  EXPECT_TRUE(std::filesystem::exists(OwnPictureFile())) << "the photo stays for later";
}

// The permission is seeded in the prefs, so the upload button skips the purchase. Cancelling must
// end the pick without using the permission up.
TEST_F(ProfilePanelTest, WithThePermissionACancelledPickKeepsItAndChangesNothing) {
  Start([](platform::PlayerPrefs& p) { p.SetInt("IsPictureUploadAllowed", 1); });
  OpenProfile();
  Tap("ProfileUploadBtn");
  EXPECT_FALSE(upload().IsShown()) << "straight to the gallery";
  ASSERT_TRUE(pathPanel().IsShown());
  Tap("GalleryPathCancelBtn");
  EXPECT_FALSE(pathPanel().IsShown());
  EXPECT_FALSE(process_->gallery().Waiting());
  EXPECT_TRUE(data().IsPictureUploadAllowed());
  EXPECT_EQ(data().GetAvatarIndex(), 1);
  EXPECT_FALSE(std::filesystem::exists(OwnPictureFile()));
  EXPECT_TRUE(profile().IsShown());
}

// Each round stops the game at one step by destroying the process, boots it again and checks what
// was granted: nothing if the dialog was still open, otherwise the permission and one set of
// crowns.
TEST_F(ProfilePanelTest, AStopAtAnyStepOfThePurchaseGrantsThePermissionAndItsCrownsOnce) {
  enum class Step { DialogOpen, ChargedNotGranted, Granted };
  for (Step step : {Step::DialogOpen, Step::ChargedNotGranted, Step::Granted}) {
    SCOPED_TRACE(static_cast<int>(step));
    // The contest outlives the rounds; without this, crowns from an earlier round would be counted
    // in the next.
    contest.crownPrices.clear();
    // The same data folder each round: the last round's permission is dropped.
    Start([](platform::PlayerPrefs& p) { p.SetInt("IsPictureUploadAllowed", 0); }, "dialog");
    contest.running = true;
    OpenProfile();
    Tap("ProfileUploadBtn");
    Tap("UploadPicturePurchaseBtn");
    auto& shop = *dynamic_cast<game::ShopManager*>(ui().shopManager());
    ASSERT_TRUE(shop.PurchaseInFlight().has_value());
    const std::string id = shop.PurchaseInFlight()->purchaseId;
    if (step == Step::ChargedNotGranted) {
      // Puts the stop between charge and grant: the purchase's id is recorded as charged while the
      // game has granted nothing yet.
      std::ofstream(dataDir() / "Purchases.json") << R"({"charged": [")" << id << R"("]})";
    } else if (step == Step::Granted) {
      Tap("ButtonPurchaseConfirm");
      ASSERT_TRUE(RunUntil([&] { return pathPanel().IsShown(); }, 5));
      // The permission and the crowns are saved together with the purchase's end.
      EXPECT_EQ(testsupport::PendingSets(rewards()), 1);
    }
    process_.reset();

    // Not Start, which would reset the permission to 0 and so wipe out the very state the restart
    // has to find.
    StartGame();
    hub()->tournamentPremiumController = &contest;
    RunFor(1);
    if (step == Step::ChargedNotGranted) {
      // The charge waits for the item; buying it again grants it without a new charge.
      EXPECT_FALSE(data().IsPictureUploadAllowed());
      OpenProfile();
      Tap("ProfileUploadBtn");
      Tap("UploadPicturePurchaseBtn");
      // The shop still answers with "dialog", so a missing confirm button shows that the earlier
      // charge was used.
      EXPECT_FALSE(engine::ui::FindTapTarget(*ui_, "ButtonPurchaseConfirm").has_value());
      EXPECT_EQ(testsupport::PendingSets(rewards()), 1) << "the crowns";
    }
    // DialogOpen expects no permission and no crown price; the other two steps expect the
    // permission and exactly one price.
    const bool paid = step != Step::DialogOpen;
    EXPECT_EQ(data().IsPictureUploadAllowed(), paid);
    EXPECT_EQ(contest.crownPrices.size(), paid ? 1u : 0u);
    EXPECT_FALSE(
        dynamic_cast<game::ShopManager*>(ui().shopManager())->PurchaseInFlight().has_value());
    // Empties the reward panel so that the next round, on the same folder, does not find these
    // crowns pending. After DialogOpen there are none, and the call must still report that it is
    // done.
    ASSERT_TRUE(RunUntil([&] { return testsupport::CollectRewardPanel(rewards()); }, 30));
    process_.reset();
  }
}

}  // namespace
}  // namespace gametest

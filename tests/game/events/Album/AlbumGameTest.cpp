// The album in the whole game, driven by taps as an input script drives it:
// packs won through the reward panel fill the album's set pages, the album
// button opens the album, and a full album with duplicates pays its sets and
// itself and then buys the star chest from the chest panel.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Board/IPawnController.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/events/Album/AlbumCardPrefab.h"
#include "game/events/Album/AlbumController.h"
#include "game/events/Album/AlbumSetTitlePrefab.h"
#include "game/events/Album/AlbumViewChestPanel.h"
#include "game/events/Album/AlbumViewPanel.h"
#include "game/events/Album/AlbumViewSet.h"
#include "game/events/Album/AlbumViewWelcome.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardPanel/RewardManager.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Pictures/SpriteKey.h"
#include "game/ui/ServicePanels/PawnInfoPanelView.h"
#include "tests/support/GameWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace gametest {
namespace {

class AlbumGameTest : public GameWorld {
 protected:
  game::AlbumController& album() {
    return *dynamic_cast<game::AlbumController*>(hub()->albumController);
  }
  game::RewardManager& rewards() { return *testsupport::AsRewardPanel(ui().rewardManager()); }
  // Taps the panel's collect (and a pawn's skip) whenever it offers it.
  bool CollectAll(double seconds = 120) {
    return RunUntil(
        [&] {
          game::RewardManager& p = rewards();
          if (album()._viewWelcome->IsShown() && !album()._viewWelcome->IsClosing())
            Script("0 tap BtnOk\n");
          if (p.IsShown() && !p.showCoroutine.IsRunning() && !p.claimCoroutine.IsRunning()) {
            if (p.collectBtn->interactable())
              Script("0 tap collectBtn\n");
            else if (p.skipPawnButton->interactable())
              p.PawnSkipButton();
          }
          return !p.IsShowingRewards() && !p.IsShown() && p.PendingRewardSetCount() == 0 &&
                 hub()->canRollAgain;
        },
        seconds);
  }
  void Tap(const std::string& name) {
    Script("0 tap " + name + "\n");
    RunFor(1.0);
  }
};

// The pawn the album's completion pays: its picture opens the pawn
// information over the album, and closing it leaves the album open.
TEST_F(AlbumGameTest, TheCompletionsPawnPictureOpensThePawnInformation) {
  StartGame([](platform::PlayerPrefs& prefs) { prefs.SetInt("MaxReachedXp", 5000); });
  ASSERT_TRUE(CollectAll(20));
  game::IRewardManager::ItemList packs;
  packs.push_back(std::make_shared<game::RewardManagerAlbumPack>(
      std::make_shared<game::AlbumReward>(game::config::AlbumType::Golden)));
  rewards().GetMultipleRewards(packs, "ColorWheel", nullptr, nullptr, game::RewardStyle::None, true,
                               false, game::SceneType::Board);
  ASSERT_TRUE(CollectAll());
  Tap("BtnAlbum");
  game::AlbumViewPanel& panel = *album()._viewPanel;
  ASSERT_TRUE(panel.IsShown());
  ASSERT_TRUE(panel.pawnImage->gameObject().activeSelf());
  ASSERT_NE(panel.albumPawnType, game::config::PawnType::None);
  Tap("AlbumPawnInfoBtn");
  game::PawnInfoPanelView& info = *ui().pawnInfoPanelView;
  ASSERT_TRUE(info.IsShown());
  const auto* theme = hub()->pawnController->GetPawnTheme(panel.albumPawnType);
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(info.pawnNameText->text(), theme->persianName);
  EXPECT_EQ(info.pawnDescriptionText->text(), theme->description);
  EXPECT_EQ(game::SpriteKeyOf(info.pawnImage), theme->pawnSprite);
  EXPECT_TRUE(panel.IsShown()) << "the album stays under it";
  Tap("PawnInfoCloseBtn");
  EXPECT_FALSE(info.IsShown());
  EXPECT_TRUE(panel.IsShown());
}

TEST_F(AlbumGameTest, PacksFillTheSetPagesAndAFullAlbumPaysAndBuysTheChest) {
  StartGame([](platform::PlayerPrefs& prefs) { prefs.SetInt("MaxReachedXp", 5000); });
  ASSERT_TRUE(CollectAll(20));
  ASSERT_EQ(album().CurrentAlbumState(), game::IAlbumController::AlbumState::Active);

  // Two golden packs, as the colour wheel hands them over.
  game::IRewardManager::ItemList packs;
  for (int i = 0; i < 2; ++i)
    packs.push_back(std::make_shared<game::RewardManagerAlbumPack>(
        std::make_shared<game::AlbumReward>(game::config::AlbumType::Golden)));
  rewards().GetMultipleRewards(packs, "ColorWheel", nullptr, nullptr, game::RewardStyle::None, true,
                               false, game::SceneType::Board);
  ASSERT_TRUE(CollectAll());
  game::AlbumModel& model = *album().model();
  const int owned = model.PlayerAllCardsCount();
  ASSERT_GT(owned, 0);

  Tap("BtnAlbum");
  game::AlbumViewPanel& panel = *album()._viewPanel;
  ASSERT_TRUE(panel.IsShown());
  EXPECT_EQ(panel.cardCollectionFillBarTxt->text(), "36/" + std::to_string(owned));
  // The first set that holds a card, on its page.
  int set = 0;
  while (model.GetPlayerCardsInSet(set).empty()) ++set;
  Tap("AlbumSetTitle" + std::to_string(set));
  game::AlbumViewSet& page = *album()._viewSet;
  ASSERT_TRUE(page.IsShown());
  for (const auto& card : model.GetPlayerCardsInSet(set))
    EXPECT_TRUE(page.cardsList[std::size_t(card.CardIndex)]->cardBtn->interactable())
        << "card " << card.CardIndex;
  Tap("AlbumSetCloseButton");
  EXPECT_FALSE(page.IsShown());
  Tap("AlbumCloseButton");
  EXPECT_FALSE(panel.IsShown());

  // The rest of the album: its sets pay, then the album, and the next one begins.
  const int dice = data().GetTotalDice();
  album().TestGetAllAlbumCards();
  ASSERT_TRUE(CollectAll(300));
  EXPECT_EQ(model.CurrentAlbumIndex(), 1);
  EXPECT_EQ(model.PlayerAllCardsCount(), 0);
  EXPECT_GT(data().GetTotalDice(), dice);

  // Six copies of a set's cards: it pays, and 65 duplicate stars buy the chest.
  for (int i = 0; i < 6; ++i) album().GetAlbumCards(model.GetDataCardsInSet(0));
  ASSERT_TRUE(CollectAll(120));
  ASSERT_TRUE(album().ChestRewardActive());
  Tap("BtnAlbum");
  ASSERT_TRUE(panel.IsShown());
  Tap("AlbumChestButton");
  ASSERT_TRUE(album()._viewChest->IsShown());
  const int stars = model.PlayerExtraCardsStarCount();
  Tap("AlbumChestBuyButton");
  EXPECT_FALSE(panel.IsShown()) << "buying closes the album";
  EXPECT_EQ(model.PlayerExtraCardsStarCount(), stars - model.AlbumChestRequiredStars());
  ASSERT_TRUE(CollectAll());
}

}  // namespace
}  // namespace gametest

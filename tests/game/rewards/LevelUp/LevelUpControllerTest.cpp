// The level-up controller and its model on the shipped level table: the view
// items of the column, the main rewards and what they raise, a table that is
// missing or too short, and the scaling of the scene to tall screens.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/Features/FeatureRef.h"
#include "game/rewards/LevelUp/LevelUpController.h"
#include "game/rewards/LevelUp/LevelUpItemArtPanel.h"
#include "game/rewards/LevelUp/LevelUpModel.h"
#include "game/rewards/LevelUp/ResponsiveUI.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "tests/game/rewards/RewardTestFixture.h"

namespace rewardtest {
namespace {

using game::ArtPanelStates;
using game::LevelUpController;
using RewardType = game::config::LevelUpRewardType;

class LevelUpControllerTest : public RewardTest {
 protected:
  // Both XP keys go into the saved state before the world starts, so the controller is created
  // with its progress already in place. The reference it returns belongs to the current world and
  // must not be used once world_ is reset.
  LevelUpController& StartAt(int xp) {
    WorldOptions options;
    options.savedState = [xp](platform::PlayerPrefs& p) {
      p.SetInt("XP", xp);
      p.SetInt("MaxReachedXp", xp);
    };
    RewardWorld& w = Start(options);
    auto* controller =
        w.engine().CreateGameObject("LevelUpController")->AddComponent<LevelUpController>();
    w.RunFor(0.1);
    return *controller;
  }
  platform::PlayerPrefs& Prefs() { return world_->prefs(); }
};

TEST_F(LevelUpControllerTest, TheColumnShowsTheLevelsReachedTheNextAndFourMore) {
  // The first threshold is 5 and the third is 14, as the items below show, so 9 XP lies past index
  // 1 and short of index 2.
  LevelUpController& c = StartAt(9);  // level index 1 reached
  EXPECT_EQ(world_->hub().levelUpController().Get(), &c) << "it registers itself when it wakes";
  ASSERT_NE(c._model, nullptr);
  EXPECT_EQ(c._model->LevelIndex(), 1);
  const auto items = c.CreateLevelUpViewItems(1);
  // Reached index 1 means two unlocked levels (0 and 1), then one up next and four locked: 2 + 1 +
  // 4 = 7, or index + 6 in general.
  ASSERT_EQ(items.size(), 7u);
  const std::vector<ArtPanelStates> states = {
      ArtPanelStates::UnlockedItem, ArtPanelStates::UnlockedItem, ArtPanelStates::UpNextItem,
      ArtPanelStates::LockItem,     ArtPanelStates::LockItem,     ArtPanelStates::LockItem,
      ArtPanelStates::LockItem};
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].State, states[i]) << i;
  const auto& table = *world_->data().levelUpDataSO;
  EXPECT_EQ(items[0].RewardType, RewardType::RentTarget);
  EXPECT_EQ(items[0].Description, table.firstTimeRentText) << "the first rent target's own text";
  EXPECT_EQ(items[0].XpNeeded, 5);
  const auto& maxDice = items[2];
  EXPECT_EQ(maxDice.RewardType, RewardType::MaxDice);
  // 35 is the amount before the level is reached and 5 is what it adds; the MaxDice row of
  // EachMainRewardRaisesItsKey ends at the matching 40.
  EXPECT_EQ(maxDice.CurrentAmount, 35) << "the capacity before the grant";
  EXPECT_EQ(maxDice.AddingAmount, 5);
  ASSERT_NE(maxDice.SideReward.As<game::config::DiceReward>(), nullptr);
  EXPECT_EQ(maxDice.Title, table.levelUpTypeThemes[std::size_t(RewardType::MaxDice)].title);
  EXPECT_NE(maxDice.ToString().find("XpNeeded: 14\n"), std::string::npos) << maxDice.ToString();

  // Near the table's end the column stops at its last level.
  const int length = c._model->LevelUpLength();
  // Uncapped, index + 6 would ask for length + 3 items here and length + 5 on the next line; both
  // are cut to the table's length. With -1, no level reached, the same sum gives 5.
  EXPECT_EQ(c.CreateLevelUpViewItems(length - 3).size(), std::size_t(length));
  EXPECT_EQ(c.CreateLevelUpViewItems(length - 1).size(), std::size_t(length));
  EXPECT_EQ(c.CreateLevelUpViewItems(-1).size(), 5u) << "none reached: up next and four more";
}

// One grant: the key's stored value before it, the amount granted and the value expected after it.
// A row that leaves its key unset also pins the default the grant builds on.
struct MainRewardCase {
  RewardType type;
  int amount;
  const char* key;
  int before;  // -1: the key is not set
  int after;
};

TEST_F(LevelUpControllerTest, EachMainRewardRaisesItsKey) {
  // For the two unlock types the amount is a switch, not a sum: 1 stores 1, and 2 stores 0 even
  // over a stored 1. The other types add to the current value, as in 1 + 2 = 3 for BoardRentCount.
  // Where the key is unset the sum starts from a default: 35 + 5 = 40 for DiceMaxCapacity, 5 + 1 =
  // 6 for FreeDicePerHour, 3 + 1 = 4 for MaxShield, and 0 for the two extra money rewards.
  const MainRewardCase cases[] = {
      {RewardType::UnlockAutoRoll, 1, "AutoRollActive", -1, 1},
      {RewardType::UnlockAutoRoll, 2, "AutoRollActive", 1, 0},
      {RewardType::UnlockDailyReward, 1, "DailyRewardActive", -1, 1},
      {RewardType::UnlockDailyReward, 2, "DailyRewardActive", 1, 0},
      {RewardType::RentTarget, 2, "BoardRentCount", 1, 3},
      {RewardType::MaxDice, 5, "DiceMaxCapacity", -1, 40},
      {RewardType::DiceRegen, 1, "FreeDicePerHour", -1, 6},
      {RewardType::MaxShield, 1, "MaxShield", -1, 4},
      {RewardType::GoReward, 7, "ExtraGoReward", 3, 10},
      {RewardType::DoubleBonus, 2, "ExtraDoubleRollMoneyReward", -1, 2},
      {RewardType::CommunityChestReward, 3, "ExtraCommunityChestMoneyReward", -1, 3},
  };
  for (const MainRewardCase& row : cases) {
    SCOPED_TRACE(std::string(row.key) + " +" + std::to_string(row.amount));
    LevelUpController& c = StartAt(0);
    // The row writes its key straight into the prefs, so values cached during the start are
    // dropped first; a stale one could otherwise be used as the base of the grant.
    world_->data().ClearValueCaches();
    if (row.before >= 0) Prefs().SetInt(row.key, row.before);
    c.DoAfterLevelUpMainReward(row.type, row.amount);
    // No row expects -99, so a grant that never writes its key fails here instead of matching a
    // default.
    EXPECT_EQ(Prefs().GetInt(row.key, -99), row.after);
    // The world ends before its folder is wiped, and the folder is made again for the next
    // StartAt. Without this a key saved by one row could reach the next, and the rows that need an
    // unset key would no longer test the default.
    world_.reset();
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directories(dir_.path());
  }
}

TEST_F(LevelUpControllerTest, AnUnknownTypeLogsAndGrantsNothing) {
  LevelUpController& c = StartAt(0);
  // The cast makes a value that no enumerator has, to reach the fallback branch. BoardRentCount
  // stands for the keys a real grant would have written.
  c.DoAfterLevelUpMainReward(static_cast<RewardType>(99), 5);
  EXPECT_TRUE(world_->LogContains(LevelUpController::kWrongType));
  EXPECT_FALSE(Prefs().HasKey("BoardRentCount"));
  EXPECT_EQ(c.CurrentRewardTypeValue(RewardType::UnlockAlbum), 0);
}

TEST_F(LevelUpControllerTest, AShortOrMissingTableReadsAsNeutralValuesNeverPastItsEnd) {
  LevelUpController& c = StartAt(0);
  game::LevelUpModel& m = *c._model;
  // LevelUpLength() is one past the last valid index, the nearest miss at the table's end. The
  // lookups below go wrong on both sides, with -1 and 99; -1 matters in play too, because it is
  // the index for no level reached.
  EXPECT_EQ(m.XpNeeded(m.LevelUpLength()), -1);
  EXPECT_TRUE(world_->LogContains(game::LevelUpModel::kOutOfRange));
  EXPECT_FALSE(m.MainReward(-1).has_value());
  EXPECT_TRUE(m.SideReward(99).empty());
  EXPECT_EQ(m.GetFrameType(99), game::config::LevelUpFrameType::First);
  EXPECT_FALSE(m.IsNewUpgrade(99));
  // Themes are looked up by enum value, so a cast value without a theme must give an empty string
  // and not index past the list.
  EXPECT_EQ(m.FrameTheme(static_cast<game::config::LevelUpFrameType>(7)).artPanelSprite, "");
  EXPECT_EQ(m.TypeTitleText(static_cast<RewardType>(40)), "");
  EXPECT_EQ(game::ReachedLevelIndex(nullptr, 100), -1);

  // The table is removed only after the checks above have used it. ADD_FAILURE is reached only
  // when the constructor does not throw; an exception of another type leaves the try block and
  // fails the test as well.
  world_->data().levelUpDataSO = nullptr;
  try {
    game::LevelUpModel missing(world_->data());
    ADD_FAILURE() << "a model without a table";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), game::LevelUpModel::kMissingTable);
  }
}

struct ScreenCase {
  float width, height, efficacy;
  float scale;
};

TEST_F(LevelUpControllerTest, TallAndWideScreensScaleTheSceneAndOthersDoNot) {
  RewardWorld& w = Start();
  // The ratio is height / width. Outside the accepted range the scale is 1.77 divided by that
  // ratio, so a tall page shrinks (900 x 2000 gives 0.7965) and a wide one grows (1200 x 1600
  // gives 1.3275). Ratios of 1.78 and 1.5 lie within the range and keep 1, as do the rows with a
  // zero, which must not lead to a division.
  const ScreenCase cases[] = {
      {1080, 1920, 1, 1},                  // 16:9 (1.78)
      {900, 2000, 1, 1.77f * 900 / 2000},  // 9:20 (2.22)
      {1200, 1600, 1, 1.77f * 1200 / 1600},
      {1080, 1620, 1, 1},  // 1.5: still in range
      {0, 1920, 1, 1},     // no width: nothing to divide by
      {900, 2000, 0, 1},   // no efficacy: no scale to divide by
  };
  for (const ScreenCase& row : cases) {
    SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height));
    engine::GameObject* page = engine::ui::CreateUiObject(nullptr, "Page", {row.width, row.height});
    engine::GameObject* part = engine::ui::CreateUiObject(page, "Part", {100, 100});
    engine::GameObject* holder = engine::ui::CreateUiObject(page, "Holder", {100, 100});
    // A y of 0 would stay 0 at any scale, so the holder starts at 100 to make its move visible.
    // Its y is divided by the scale: 100 / 0.7965 is about 125.5 on the tall page, and 100 /
    // 1.3275 about 75.3 on the wide one.
    holder->GetComponent<engine::ui::RectTransform>()->anchoredPosition.edit().y = 100;
    auto* responsive = page->AddComponent<game::ResponsiveUI>();
    responsive->fullPageRect = page->GetComponent<engine::ui::RectTransform>();
    responsive->setPanelRect = {part->GetComponent<engine::ui::RectTransform>()};
    responsive->panelTablos = holder->GetComponent<engine::ui::RectTransform>();
    responsive->efficacy = row.efficacy;
    responsive->Initialize();
    EXPECT_NEAR(responsive->tempRatio, row.scale, 1e-4);
    EXPECT_NEAR(part->transform().localScale->x, row.scale, 1e-4);
    EXPECT_NEAR(holder->GetComponent<engine::ui::RectTransform>()->anchoredPosition->y,
                100 / row.scale, 1e-2);
    // Part and Holder are children of the page and go with it, so each row starts without the
    // objects of the one before.
    w.engine().DestroyImmediate(page);
  }
}

TEST_F(LevelUpControllerTest, ACardShowsItsSideRewardBadgeOnlyWithOne) {
  RewardWorld& w = Start();
  engine::GameObject* parent = engine::ui::CreateUiObject(nullptr, "Column", {1080, 1920});
  game::LevelUpItemArtPanel* card = game::BuildLevelUpItemArtPanel(parent, "Card");
  // Four different names let the badge check below tell which entry the album type picked.
  const std::vector<std::string> packs = {"p0", "p1", "p2", "p3"};
  game::LevelUpViewItem item;
  item.XpNeeded = 24;
  item.Title = "title";
  card->SetUp(item, ArtPanelStates::LockItem, false, true, true, packs);
  // The item has no SideReward yet, so the whole badge is hidden, not just its picture.
  EXPECT_FALSE(card->rewardObjectParent->activeSelf());
  EXPECT_EQ(card->levelNumberText->text(), "24") << "labelled by its threshold";
  EXPECT_TRUE(card->artPanelButton->interactable());
  EXPECT_FLOAT_EQ(card->GetComponent<engine::ui::RectTransform>()->anchoredPosition->x,
                  game::LevelUpItemArtPanel::kLeftCardX);
  // A locked card's fade shows the padlock's picture, not a word.
  ASSERT_TRUE(card->RewardFade->activeSelf());
  std::vector<engine::ui::Image*> fadeImages;
  card->RewardFade->GetComponentsInChildren(fadeImages);
  EXPECT_TRUE(std::any_of(fadeImages.begin(), fadeImages.end(), [](engine::ui::Image* image) {
    return game::SpriteKeyOf(image) == "hud/lock";
  }));
  EXPECT_EQ(card->RewardFade->GetComponentInChildren<engine::ui::Text>(), nullptr);

  item.SideReward = game::config::AlbumReward{game::config::AlbumType::Pro};
  // The same card is set up again on purpose: the second call must undo what the first one left,
  // showing the hidden badge and turning off the button that was interactable. Of the three kinds
  // of reward object only the album's may be active, and AlbumType::Pro picks the third pack
  // picture, p2.
  card->SetUp(item, ArtPanelStates::UnlockedItem, true, false, true, packs);
  EXPECT_TRUE(card->rewardObjectParent->activeSelf());
  EXPECT_TRUE(card->albumRewardObjectm->activeSelf());
  EXPECT_FALSE(card->moneyRewardObject->activeSelf());
  EXPECT_FALSE(card->diceRewardObject->activeSelf());
  EXPECT_EQ(game::SpriteKeyOf(card->albumRewardImage), "p2");
  EXPECT_FLOAT_EQ(card->rewardParentLocalTransfom->anchoredPosition->x,
                  game::LevelUpItemArtPanel::kRightBadgeX);
  EXPECT_FALSE(card->artPanelButton->interactable()) << "no details during a level-up run";
  EXPECT_TRUE(card->afterUpgradeImage->gameObject().activeSelf());
  EXPECT_FALSE(card->beforeUpgradeImage->gameObject().activeSelf());
  (void)w;
}

}  // namespace
}  // namespace rewardtest

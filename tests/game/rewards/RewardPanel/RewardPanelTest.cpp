// The reward panel in a gameplay scene in virtual time: the order and rows,
// the popup queue, the entrances and skips, the auto-collect, the collect of
// every item with its hold time, the reveals of packs and pawns, the
// after-action and the snapshot, and what a forced call does while a set is
// on screen.

#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/InputScript.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/rewards/RewardPanel/RewardItemsLayoutGroup.h"
#include "game/rewards/RewardPanel/RewardManager.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumCard.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "tests/game/rewards/RewardTestFixture.h"
#include "tests/support/FakeScenes.h"

namespace rewardtest {
namespace {

using game::RewardManager;
using game::RewardStyle;
using game::SceneType;
using game::config::AlbumType;
using game::config::PawnType;
using game::config::PowerUpType;
using Items = std::vector<RewardManager::ItemPtr>;

using testsupport::FakeScenes;

// Hands a set to the panel with the default header. The defaults describe a forced set for the
// board with no after-action; passing forced as false sends it through the popup queue instead,
// where it waits for its scene.
void Give(RewardWorld& w, const Items& items, RewardStyle style = RewardStyle::None,
          bool forced = true, std::function<void()> after = nullptr,
          const std::string& reason = "Test", SceneType scene = SceneType::Board) {
  w.panel().GetMultipleRewards(items, reason, std::make_shared<game::DefaultRewardHeaderConfig>(),
                               std::move(after), style, forced, false, scene);
}

// The name of the animator's current state, which the tests compare to tell which pose a part of
// the panel is in.
std::string State(engine::anim::Animator* animator) {
  return animator->GetCurrentStateInfo().name;
}

// The show has ended and the collect is offered.
bool CollectOffered(RewardWorld& w) {
  game::RewardManager& p = w.panel();
  // All the conditions are needed together: the button's own flag does not tell whether a show or
  // claim is still running, and the bottom panel must have reached its open state. A pawn reveal
  // is waited for through equipPawnButton instead, since collectBtn is not interactable there.
  return p.IsShown() && !p.showCoroutine.IsRunning() && !p.claimCoroutine.IsRunning() &&
         p.collectBtn->interactable() && State(p.botPanelWithClaimButtonAnimator) == "open";
}

// The snapshots the panel sent.
std::vector<std::string> PanelSnapshots(RewardWorld& w) {
  std::vector<std::string> sent;
  // The recorder may hold snapshots from other features, so those without the panel's prefix are
  // dropped; the order of sending is kept.
  for (const auto& name : w.snapshots.sent)
    if (name.starts_with("RewardPanel")) sent.push_back(name);
  return sent;
}

// Names of the views in one row, in the row's own order, so that a comparison checks both which
// items are there and how they are arranged.
std::vector<std::string> RowViews(RewardWorld& w, int row) {
  std::vector<std::string> names;
  for (engine::GameObject* view : w.panel().rewardItemsLayoutGroupList[std::size_t(row)]->items())
    names.push_back(view->name());
  return names;
}

// Half is rounded down, with a floor of one and a cap of three: 5 items put 2 in the first row, 1
// item still puts 1 there although its half rounds to 0, and 8 items put 3 there rather than 4.
TEST(RewardPanelLayoutTest, TheFirstRowHoldsHalfTheItemsAndThreeFromEightOn) {
  const std::vector<std::pair<int, int>> firstRowByCount = {{1, 1}, {2, 1}, {3, 1}, {4, 2},
                                                            {5, 2}, {7, 3}, {8, 3}, {11, 3}};
  for (const auto& [count, firstRow] : firstRowByCount) {
    int inFirst = 0;
    for (int i = 0; i < count; ++i)
      inFirst += RewardManager::ReturnRewardPanelLayoutParentIndex(i, count) == 0;
    EXPECT_EQ(inFirst, firstRow) << count << " items";
  }
}

class RewardPanelTest : public RewardTest {};

// Of the nine items handed over, the two with amount zero and the pawn None are dropped. The six
// left split three and three, and the pack and the pawn are also kept in complexRewards, as the
// items that open a screen of their own after the collect.
TEST_F(RewardPanelTest, ItemsAreFilteredOrderedByKindAndLaidOutInTwoRows) {
  auto& w = Start();
  auto firstCash = Cash(300);
  auto secondCash = Cash(200);
  Give(w, {Dice(5), firstCash, Pack(AlbumType::Basic), PowerUp(PowerUpType::CashGrab, 10),
           Pawn(PawnType::Duck), Cash(0), Dice(0), secondCash, Pawn(PawnType::None)});
  w.RunFor(0.1);
  auto& rewards = w.panel().rewards;
  ASSERT_EQ(rewards.size(), 6u);
  EXPECT_EQ(rewards[0], firstCash);
  EXPECT_EQ(rewards[1], secondCash) << "equal kinds keep the caller's order";
  EXPECT_EQ(RowViews(w, 0), (std::vector<std::string>{"MoneyItem", "MoneyItem", "DiceItem"}));
  EXPECT_EQ(RowViews(w, 1), (std::vector<std::string>{"PowerupItem", "AlbumPackItem", "PawnItem"}));
  EXPECT_EQ(w.panel().complexRewards.size(), 2u);
  EXPECT_TRUE(w.panel().rewardItemsLayoutGroupList[1]->gameObject().activeSelf());
}

TEST_F(RewardPanelTest, OneItemUsesOneRowAndEightSplitThreeAndFive) {
  auto& w = Start();
  Give(w, {Dice(3)});
  w.RunFor(0.1);
  EXPECT_TRUE(w.panel().rewardItemsLayoutGroupList[0]->gameObject().activeSelf());
  EXPECT_FALSE(w.panel().rewardItemsLayoutGroupList[1]->gameObject().activeSelf());
  // The first set has to be collected before the next is given, because a forced set waits while
  // another is on screen and the rows would still show the single item.
  ASSERT_TRUE(w.CollectEverything());

  Items eight;
  for (int i = 1; i <= 8; ++i) eight.push_back(Dice(i));
  Give(w, eight);
  w.RunFor(0.1);
  EXPECT_EQ(RowViews(w, 0).size(), 3u);
  EXPECT_EQ(RowViews(w, 1).size(), 5u);
}

// Filtering leaves no rewards, yet the caller still depends on its after-action, so the panel has
// to open, accept a collect and close normally instead of dropping the call.
TEST_F(RewardPanelTest, ASetOfNothingValidStillOpensAndItsFirstCollectClosesIt) {
  auto& w = Start();
  int after = 0;
  Give(w, {Cash(0), Dice(0), Pawn(PawnType::None)}, RewardStyle::Box, true, [&] { ++after; });
  EXPECT_EQ(w.panel().PendingRewardSetCount(), 0) << "nothing to pay is not saved";
  ASSERT_TRUE(w.RunUntil([&] { return CollectOffered(w); }));
  EXPECT_TRUE(w.panel().rewards.empty());
  w.panel().ButtonClick();
  ASSERT_TRUE(w.RunUntilPanelDone());
  EXPECT_EQ(after, 1);
  EXPECT_EQ(w.LoggedErrors(), std::vector<std::string>{});
}

TEST_F(RewardPanelTest, AQueuedSetForAnotherSceneWaitsUntilThatSceneIsInFront) {
  FakeScenes scenes;
  auto& w = Start({.sceneController = &scenes});
  Give(w, {Pack(AlbumType::Basic)}, RewardStyle::None, false, nullptr, "Chest",
       SceneType::CommunityChest);
  w.RunFor(3);
  EXPECT_FALSE(w.panel().IsShown()) << "queued for the community chest, not the board";
  Give(w, {Cash(100)}, RewardStyle::None, false);
  w.RunFor(0.1);
  EXPECT_TRUE(w.panel().IsShown()) << "the board's set is not held up by it";
  ASSERT_TRUE(w.CollectEverything());
  EXPECT_FALSE(w.panel().IsShown());

  scenes.scene = SceneType::CommunityChest;
  // Changing the fake's scene value is not an event in itself, so the panel manager is asked to go
  // through its reserved panels again; the pack's set now matches the scene in front.
  w.hub().panelManager->ActivateReservedPanels();
  w.RunFor(0.1);
  EXPECT_TRUE(w.panel().IsShown());
  ASSERT_TRUE(w.CollectEverything());
  EXPECT_EQ(w.album.granted.size(),
            std::size_t(w.assets().albumPackDataSO.AlbumPacksData[0].CardsCount));
}

// The pawn is given first but opens last: the first collect pays the cash, then the packs open in
// turn, then the pawn. The panel stays shown throughout, and the after-action belongs to the whole
// set, not to its single screens.
TEST_F(RewardPanelTest, CashTwoPacksAndAPawnOpenOneAfterAnotherAndTheAfterActionRunsOnce) {
  auto& w = Start();
  const uint64_t money = w.data().GetTotalMoney();
  const int perPack = w.assets().albumPackDataSO.AlbumPacksData[0].CardsCount;
  int after = 0;
  Give(
      w, {Pawn(PawnType::Duck), Pack(AlbumType::Basic), Cash(500), Pack(AlbumType::Basic)},
      RewardStyle::None, true, [&] { ++after; }, "Test");
  ASSERT_TRUE(w.RunUntil([&] { return CollectOffered(w); }));
  EXPECT_EQ(w.panel().rewards.size(), 4u) << "the first screen shows all four";
  w.panel().ButtonClick();

  for (int pack = 1; pack <= 2; ++pack) {
    SCOPED_TRACE("pack " + std::to_string(pack));
    // granted is cumulative over both packs, so the second round waits for twice the pack's size.
    // The cards are already granted when their screen opens, before the collect below is tapped.
    ASSERT_TRUE(w.RunUntil([&] { return int(w.album.granted.size()) == pack * perPack; }));
    EXPECT_EQ(w.panel().style, RewardStyle::Album);
    EXPECT_EQ(int(w.panel().rewards.size()), perPack) << "the pack's cards fill the panel";
    EXPECT_TRUE(w.pawns.granted.empty());
    ASSERT_TRUE(w.RunUntil([&] { return CollectOffered(w); }));
    w.panel().ButtonClick();
  }
  EXPECT_EQ(w.data().GetTotalMoney(), money + 500);

  ASSERT_TRUE(w.RunUntil([&] { return w.panel().style == RewardStyle::Pawn; }));
  EXPECT_EQ(w.pawns.granted, std::vector<PawnType>{PawnType::Duck})
      << "granted when its reveal opens, before equip or skip";
  ASSERT_TRUE(w.RunUntil([&] { return w.panel().equipPawnButton->interactable(); }));
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(w.panel().IsShown());
  w.panel().PawnClaimAndEquip();
  ASSERT_TRUE(w.RunUntilPanelDone());
  EXPECT_EQ(after, 1);
  EXPECT_EQ(PanelSnapshots(w), std::vector<std::string>{"RewardPanel/Test"});
  EXPECT_EQ(w.pawns.equipped, std::vector<PawnType>{PawnType::Duck});
  EXPECT_EQ(w.pawns.swaps, 1);
  EXPECT_EQ(w.panel().PendingRewardSetCount(), 0);
  EXPECT_EQ(w.LoggedErrors(), std::vector<std::string>{});
}

TEST_F(RewardPanelTest, NewCardsAreRevealedFirstAndBurnWhileDuplicatesGoToTheChest) {
  auto& w = Start();
  // The player owns every card but those of the first set.
  w.data().AlbumJson = std::make_shared<game::AlbumJsonData>();
  for (const auto& set : w.album.sets)
    for (const auto& card : set.cards)
      if (card.setIndex != 0) {
        // One entry per card, in the same form in which FakeAlbum saves its grants, so IsNewCard
        // finds these cards and reports as new just those of set 0.
        w.data().AlbumJson->PlayerSets.emplace_back(card.setIndex);
        w.data().AlbumJson->PlayerSets.back().SetCards.emplace_back(card.setIndex, card.cardIndex,
                                                                    1);
      }
  Give(w, {Pack(AlbumType::Golden)});
  ASSERT_TRUE(w.RunUntil([&] { return CollectOffered(w); }));
  w.panel().ButtonClick();
  ASSERT_TRUE(w.RunUntil([&] { return w.panel().style == RewardStyle::Album; }));
  std::vector<std::shared_ptr<game::RewardManagerAlbumCard>> cards;
  // The shared pointers are copied because the claim empties the panel's list; the copies keep the
  // cards and their animators reachable for the checks after the collect. A failed cast gives
  // null, which the loop below catches.
  for (const auto& item : w.panel().rewards)
    cards.push_back(std::dynamic_pointer_cast<game::RewardManagerAlbumCard>(item));
  ASSERT_FALSE(cards.empty());
  // Once a duplicate has been seen the flag stays set, so a new card at any later place fails the
  // check. A pack of only new cards or only duplicates passes as well.
  bool seenDuplicate = false;
  for (const auto& card : cards) {
    ASSERT_NE(card, nullptr);
    if (!card->IsNewCard()) seenDuplicate = true;
    EXPECT_FALSE(seenDuplicate && card->IsNewCard()) << "a new card after a duplicate";
  }
  ASSERT_TRUE(w.RunUntil([&] { return CollectOffered(w); }));
  w.panel().ButtonClick();
  // The animators are read as soon as the list is empty and before waiting for the panel to close,
  // while the cards are still in the final state of their claim.
  ASSERT_TRUE(w.RunUntil([&] { return w.panel().rewards.empty(); }));
  for (const auto& card : cards)
    EXPECT_EQ(State(card->CardAnimator), card->IsNewCard() ? "burn" : "addChest");
  const int duplicates =
      int(std::count_if(cards.begin(), cards.end(), [](const auto& c) { return !c->IsNewCard(); }));
  // A card makes one of the two sounds, so the two counts together must equal the number of cards;
  // a card that played both or neither would break one of the sums.
  EXPECT_EQ(w.sound.Count(game::SoundType::Album_MoveCardToChest), duplicates);
  EXPECT_EQ(w.sound.Count(game::SoundType::Album_DesapearingNewCard),
            int(cards.size()) - duplicates);
  ASSERT_TRUE(w.RunUntilPanelDone());
}

TEST_F(RewardPanelTest, WithAutoRollTheBoxCollectsTwoAndAHalfSecondsAfterItsShow) {
  auto& w = Start();
  w.hub().autoRoll = true;
  const int dice = w.data().GetTotalDice();
  Give(w, {Cash(100), Dice(7)}, RewardStyle::Box);
  ASSERT_TRUE(
      w.RunUntil([&] { return w.panel().IsShown() && !w.panel().showCoroutine.IsRunning(); }));
  // Time is taken on the frame the show ends, which is where the wait for the auto-collect begins.
  const double shown = w.engine().clock().time();
  EXPECT_TRUE(w.panel().autoCollectFillImage->gameObject().activeSelf());
  w.RunFor(1.5);
  // The fill does not simply run from 0 to 1 over the whole wait: after 1.5 of 2.5 seconds that
  // would give 0.6, which is outside the tolerance around 0.5.
  EXPECT_NEAR(w.panel().autoCollectFillImage->fillAmount, 0.5f, 0.05f);
  ASSERT_TRUE(w.RunUntil([&] { return w.panel().claimCoroutine.IsRunning(); }));
  EXPECT_NEAR(w.engine().clock().time() - shown, 2.5, 0.05);
  EXPECT_FALSE(w.panel().autoCollectFillImage->gameObject().activeSelf());
  ASSERT_TRUE(w.RunUntilPanelDone());
  EXPECT_EQ(w.data().GetTotalDice(), dice + 7);

  // A tap during the fill collects at once.
  Give(w, {Cash(100)}, RewardStyle::Box);
  ASSERT_TRUE(
      w.RunUntil([&] { return w.panel().IsShown() && !w.panel().showCoroutine.IsRunning(); }));
  w.RunFor(1.0);
  w.panel().ButtonClick();
  EXPECT_TRUE(w.panel().claimCoroutine.IsRunning());
  // The manual collect must also stop the auto-collect routine, or it would still be waiting to
  // collect while this claim is running.
  EXPECT_FALSE(w.panel().autoCollect.IsRunning());
  ASSERT_TRUE(w.RunUntilPanelDone());

  // Never in the Pawn style.
  Give(w, {Pawn(PawnType::Dog)});
  ASSERT_TRUE(w.RunUntil([&] {
    return w.panel().style == RewardStyle::Pawn && w.panel().equipPawnButton->interactable();
  }));
  // Four times the auto-collect delay, with autoRoll still on, so a reveal that collected by
  // itself would have been caught by now.
  w.RunFor(10);
  EXPECT_TRUE(w.panel().IsShown());
  EXPECT_FALSE(w.panel().claimCoroutine.IsRunning());
  w.panel().PawnSkipButton();
  ASSERT_TRUE(w.RunUntilPanelDone());
  EXPECT_TRUE(w.pawns.equipped.empty());
  EXPECT_EQ(w.pawns.swaps, 0);
}

// The gift box, the treasure chest and the card chest show pictures a player
// knows, not coloured boxes.
TEST_F(RewardPanelTest, TheGiftBoxAndTheChestsArePictures) {
  auto& w = Start({});
  game::RewardManager& p = w.panel();
  const std::pair<engine::GameObject*, const char*> cases[] = {
      {&p.boxSkeletonAnimation->gameObject(), "hud/gift"},
      {&p.chestSkeletonAnimation->gameObject(), "hud/chest"},
      {&p.cardChest->transform().Find("Chest")->gameObject(), "hud/chest"},
  };
  for (const auto& [holder, key] : cases) {
    SCOPED_TRACE(holder->name());
    engine::Transform* picture = holder->transform().Find("Picture");
    // Asserted rather than expected, because the next line dereferences the picture.
    ASSERT_NE(picture, nullptr);
    auto* image = picture->gameObject().GetComponent<engine::ui::Image>();
    EXPECT_EQ(game::SpriteKeyOf(image), key);
    EXPECT_TRUE(image->sprite && image->sprite->texture) << "a picture of the atlas";
  }
  EXPECT_EQ(p.boxSkeletonAnimation->color->a, 0) << "no plate under the picture";
  EXPECT_EQ(p.chestSkeletonAnimation->color->a, 0);
}

TEST_F(RewardPanelTest, ATapDuringTheChestIntroJumpsToTheEndPoseAndASecondTapCollects) {
  auto& w = Start({.withPointer = true});
  const uint64_t money = w.data().GetTotalMoney();
  Give(w, {Cash(1250000), Dice(4), PowerUp(PowerUpType::BoardRush, 15)}, RewardStyle::Chest);
  const double t = w.engine().clock().unscaledTime();
  std::ostringstream script;
  // The script's times are absolute on the unscaled clock, hence the offset by t. The first tap
  // falls at 1.2 seconds, inside the intro, and the second at 2.5 seconds, on the collect button
  // that the skip has made available.
  script << t + 1.2 << " tap bgCollectBtn\n" << t + 2.5 << " tap collectBtn\n";
  auto parsed = engine::ParseInputScript(script.str());
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  // Must stay in scope while frames run, since it feeds the taps to the engine; Finished at the
  // end confirms that both were played.
  engine::InputScriptPlayer player(w.engine(), parsed.events);

  // Stops 0.1 seconds after the first tap, so the poses checked below come from the skip and not
  // from the intro running to its natural end.
  w.RunFor(1.3);
  game::RewardManager& p = w.panel();
  EXPECT_FALSE(p.showCoroutine.IsRunning());
  EXPECT_EQ(p.chestSkeletonAnimation->GetCurrent(0)->animation, "idleOpen");
  EXPECT_EQ(State(p.chestAnimator), "close");
  EXPECT_EQ(State(p.botPanelWithClaimButtonAnimator), "open");
  for (const auto& item : p.rewards) {
    if (auto* cash = dynamic_cast<game::RewardManagerMoney*>(item.get())) {
      // The text holds the groups of three in reverse order, with the digits inside a group
      // unchanged: 1,250,000 splits into 1, 250 and 000 and is stored as 000,250,1.
      EXPECT_EQ(cash->moneyRewardText->text(), "000,250,1");
    }
  }
  // The dice are at index 1 because the panel orders cash before dice and dice before power-ups.
  // The cast result is used unchecked, so a change of that order or of the items given here must
  // be followed in this index.
  EXPECT_EQ(State(dynamic_cast<game::RewardManagerDice*>(p.rewards[1].get())->diceAnimator),
            "open");
  EXPECT_EQ(w.data().GetTotalMoney(), money) << "nothing collected by the skip";

  w.RunFor(1.5);
  // By now 0.3 seconds have passed since the second tap, and the claim may be running or already
  // over; both show that the tap was taken.
  EXPECT_TRUE(p.claimCoroutine.IsRunning() || !p.IsShown());
  ASSERT_TRUE(w.RunUntilPanelDone());
  EXPECT_EQ(w.data().GetTotalMoney(), money + 1250000);
  EXPECT_EQ(w.boardRush.extensions, std::vector<int>{15});
  EXPECT_TRUE(player.Finished());
}

TEST_F(RewardPanelTest, SkippingAPawnRevealOffersEquipAndSkipInTheFinalPose) {
  auto& w = Start();
  Give(w, {Pawn(PawnType::Penguin)});
  ASSERT_TRUE(w.RunUntil([&] { return CollectOffered(w); }));
  w.panel().ButtonClick();
  ASSERT_TRUE(w.RunUntil([&] { return w.panel().style == RewardStyle::Pawn; }));
  // Long enough for the reveal to have started and short enough to be inside it; the assertion
  // after it guards that, since a click on a finished reveal would prove nothing about skipping.
  w.RunFor(0.8);
  ASSERT_TRUE(w.panel().showCoroutine.IsRunning());
  w.panel().ButtonClick();
  game::RewardManager& p = w.panel();
  EXPECT_EQ(State(p.PawnPanelAnimator), "idleJustPawn");
  EXPECT_EQ(State(p.botPanelWithClaimAndEquipButtonAnimator), "open");
  EXPECT_TRUE(p.equipPawnButton->interactable());
  EXPECT_TRUE(p.skipPawnButton->interactable());
  EXPECT_FALSE(p.collectBtn->interactable());
  EXPECT_TRUE(p.PawnPanel->activeSelf());
  // The same call that skipped the show must do nothing now that the final pose is reached, or a
  // second tap would close the reveal without a choice between equip and skip.
  w.panel().ButtonClick();
  EXPECT_TRUE(p.IsShown()) << "a pawn reveal is left by its own buttons";
  p.PawnSkipButton();
  ASSERT_TRUE(w.RunUntilPanelDone());
}

TEST_F(RewardPanelTest, EachItemHoldsTheClaimForItsOwnTime) {
  auto& w = Start();
  // Crowns count as a valid reward only while a contest runs.
  w.contest.active = true;
  const std::vector<std::pair<RewardManager::ItemPtr, double>> holds = {
      {Cash(10), 0.15},
      {Dice(1), 1.05},
      {PowerUp(PowerUpType::CashGrab, 3), 0.4},
      {Tokens(4), 1.0},
      {Crowns(9), 1.15},
      {Pack(AlbumType::Basic), 0.3},
      {Pawn(PawnType::Car), 0.3},
      {std::make_shared<game::RewardManagerAlbumCard>(w.album.sets[0].cards[0]), 0.4},
  };
  for (const auto& [item, seconds] : holds) {
    const double start = w.engine().clock().time();
    // The claim is started directly on the item, without a set on screen, so the time measured is
    // the item's own and includes no show or closing of the panel.
    engine::RoutineHandle claim = w.panel().StartCoroutine(item->Claim());
    ASSERT_TRUE(w.RunUntil([&] { return !claim.IsRunning(); }, 5));
    const auto& held = *item;
    // The tolerance is there because a routine ends on a frame and not at the exact time. typeid
    // is applied to the object, so a failure names the concrete item class; applied to the pointer
    // it would give the same name for all.
    EXPECT_NEAR(w.engine().clock().time() - start, seconds, 0.034) << typeid(held).name();
  }
}

TEST_F(RewardPanelTest, CashShowsTheFullGroupedAmountInEveryStyleAndIsPaidWithoutTheMultiplier) {
  // The saved multiplier of 5 makes a wrong payout visible: multiplied, the three rounds would add
  // 18,750,000 cash and 150 dice instead of 3,750,000 and 30.
  auto& w = Start({.savedState = [](platform::PlayerPrefs& p) { p.SetInt("GameMultiplier", 5); }});
  const uint64_t money = w.data().GetTotalMoney();
  const int dice = w.data().GetTotalDice();
  for (RewardStyle style : {RewardStyle::None, RewardStyle::Box, RewardStyle::Chest}) {
    auto cash = Cash(1250000);
    Give(w, {cash, Dice(10)}, style);
    ASSERT_TRUE(w.RunUntil([&] { return CollectOffered(w); }));
    EXPECT_EQ(cash->moneyRewardText->text(), "000,250,1") << int(style);
    ASSERT_TRUE(w.CollectEverything());
  }
  EXPECT_EQ(w.data().GetTotalMoney(), money + 3 * 1250000);
  EXPECT_EQ(w.data().GetTotalDice(), dice + 30);
}

TEST_F(RewardPanelTest, TheSnapshotIsNamedByTheReason) {
  auto& w = Start();
  // An empty reason leaves out the slash as well, so the name is the bare prefix and not one with
  // an empty last part.
  for (const char* reason : {"DailyReward", ""}) {
    Give(w, {Cash(10)}, RewardStyle::None, true, nullptr, reason);
    ASSERT_TRUE(w.CollectEverything());
  }
  EXPECT_EQ(PanelSnapshots(w),
            (std::vector<std::string>{"RewardPanel/DailyReward", "RewardPanel"}));
}

TEST_F(RewardPanelTest, AForcedSetDuringAShowWaitsUntilThePanelIsFree) {
  auto& w = Start();
  const uint64_t money = w.data().GetTotalMoney();
  int firstAfter = 0, secondAfter = 0;
  auto first = Cash(100);
  Give(w, {first}, RewardStyle::Box, true, [&] { ++firstAfter; });
  w.RunFor(1.0);
  ASSERT_TRUE(w.panel().showCoroutine.IsRunning());
  Give(w, {Cash(200), Dice(2)}, RewardStyle::None, true, [&] { ++secondAfter; });
  // Gives the second call a few frames in which it could wrongly take over the panel before the
  // contents are checked.
  w.RunFor(0.1);
  ASSERT_EQ(w.panel().rewards.size(), 1u) << "the set on screen is not replaced";
  EXPECT_EQ(w.panel().rewards[0], first);
  ASSERT_TRUE(w.RunUntil([&] { return CollectOffered(w); }));
  w.panel().ButtonClick();
  // Both conditions are needed: the first set is shown until its after-action has run, so IsShown
  // alone would already be true for it. Together they mean that the second set is on screen.
  ASSERT_TRUE(w.RunUntil([&] { return firstAfter == 1 && w.panel().IsShown(); }));
  EXPECT_EQ(w.panel().rewards.size(), 2u) << "the waiting set opens next";
  ASSERT_TRUE(w.CollectEverything());
  EXPECT_EQ(firstAfter, 1);
  EXPECT_EQ(secondAfter, 1);
  EXPECT_EQ(w.data().GetTotalMoney(), money + 300);
  EXPECT_EQ(w.panel().PendingRewardSetCount(), 0);
}

TEST_F(RewardPanelTest, CrownsAreShownOnlyWhileAContestRunsAndOnlyAsAGain) {
  auto& w = Start();
  EXPECT_FALSE(Crowns(200)->IsValid()) << "no contest runs";
  w.contest.active = true;
  EXPECT_TRUE(Crowns(200)->IsValid());
  EXPECT_FALSE(Crowns(0)->IsValid());
  EXPECT_FALSE(Crowns(-5)->IsValid()) << "a negative amount is no reward";
  Give(w, {Crowns(200), Crowns(-5)});
  w.RunFor(0.1);
  ASSERT_EQ(w.panel().rewards.size(), 1u);
  ASSERT_TRUE(w.CollectEverything());
  // The negative crowns were filtered out before the claim, so one item updates the rank icon
  // once.
  EXPECT_EQ(w.contest.rankUpdates, 1);
}

TEST_F(RewardPanelTest, EquipSwapsTheBoardPawnOnlyOnceEveryPanelHasClosed) {
  auto& w = Start();
  Give(w, {Pawn(PawnType::Train)});
  // Not forced, so this set waits in the popup queue and opens after the pawn's set has closed,
  // which puts another panel between the equip and the free board.
  Give(w, {Cash(50)}, RewardStyle::None, false);
  ASSERT_TRUE(w.RunUntil([&] { return CollectOffered(w); }));
  w.panel().ButtonClick();
  ASSERT_TRUE(w.RunUntil([&] {
    return w.panel().style == RewardStyle::Pawn && w.panel().equipPawnButton->interactable();
  }));
  w.panel().PawnClaimAndEquip();
  // The reveal leaves the style at Pawn, so a shown panel with style None can here only be the
  // queued cash set. The equip choice has been made by then, but the swap must still be
  // outstanding.
  ASSERT_TRUE(
      w.RunUntil([&] { return w.panel().IsShown() && w.panel().style == RewardStyle::None; }));
  EXPECT_EQ(w.pawns.swaps, 0) << "a queued set opened after the reveal";
  ASSERT_TRUE(w.CollectEverything());
  EXPECT_EQ(w.pawns.swaps, 1);
}

}  // namespace
}  // namespace rewardtest

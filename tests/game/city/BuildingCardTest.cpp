// The landmark cards: the XP gate, what a build and a repair cost and credit,
// the tutorial's builds and the build-attempt event; the damage badge of the
// player's own hit shows the player's photo.

#include "game/city/BuildScene/BuildingCard.h"

#include "engine/image/Image.h"
#include "engine/ui/Image.h"
#include "game/city/BuildScene/BuildingModel.h"
#include "game/city/BuildScene/DamagedBuildingByPlayer.h"
#include "game/core/Features/Event/IBuilderBashController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Notice/NoticeManager.h"
#include "game/ui/Pictures/PictureBook.h"
#include "game/ui/Pictures/SpriteKey.h"
#include "tests/game/city/CityWorld.h"

namespace citytest {
namespace {

// Most tests here start a city with a chosen purse, open the build view and drive one card by a
// tap or a direct call to Upgrade. They then compare live card and manager state, the saved
// preferences and the reported events with the cost tables. Balances are read just before an
// action, so each check measures that action alone. Seeded preferences go in through StartCity's
// callback, because the cards take their levels and damage from them when the view opens. The
// stage table is the exception and needs no city.
class BuildingCardTest : public CityWorld {};

TEST_F(BuildingCardTest, TheXpGateLetsABuildFillTheBarToTheThresholdButNeverPastIt) {
  struct Case {
    int xp, pending, next;
    bool topLevel;
    bool allowed;
    bool reachesLevel;
  };
  const Case cases[] = {
      {8, 1, 10, false, true, true},     // X + P + 1 == T: allowed, the bar fills up
      {8, 2, 10, false, false, false},   // one past the threshold: refused
      {5, 0, 10, false, true, false},    // far below
      {10, 0, 10, false, false, false},  // the bar is full already
      {10, 5, 10, true, true, false},    // at the top level the gate never refuses
  };
  StartCity(1'000'000);
  ASSERT_TRUE(OpenBuild());
  // All rows share one city and one card, so the state left by a row carries into the next. The
  // refused rows show the gate's sum: 8 + 2 + 1 = 11 and 10 + 0 + 1 = 11 both exceed 10.
  for (const Case& c : cases) {
    SCOPED_TRACE("xp " + std::to_string(c.xp) + ", pending " + std::to_string(c.pending) +
                 ", next " + std::to_string(c.next) + (c.topLevel ? ", top level" : ""));
    data().SetXP(c.xp);
    data().SetNextLevelXp(c.next);
    xp.topLevel = c.topLevel;
    manager()->pendXP = c.pending;
    // Reopened for every row because a build that fills the bar closes the panel. Without this the
    // second row would start with the panel shut and fail its last check.
    manager()->OpenBottomPanel();
    // Taken relative to the row: the first, third and fifth rows build, so the card enters the
    // last row at level 2, not 0.
    const int level = card(0).currentLevel;
    const uint64_t money = data().GetTotalMoney();
    card(0).Upgrade();
    EXPECT_EQ(card(0).currentLevel, level + (c.allowed ? 1 : 0));
    EXPECT_EQ(data().GetTotalMoney() < money, c.allowed) << "cash is paid only when allowed";
    // A build that fills the bar closes the cards for the level-up.
    EXPECT_EQ(!manager()->IsBottomPanelOpen(), c.reachesLevel);
    // Gives the build's routines time to play before the next row uses the same card again.
    RunFor(4);
  }
}

TEST_F(BuildingCardTest, ABuildCreditsItsXpAndHouseTokenWithTheCashAndLevelBeforeAnyAnimation) {
  StartCity(100'000);
  ASSERT_TRUE(OpenBuild());
  const auto& landmark = City(0).buildings[0];
  const int houses = data().GetHouseToken();
  // Invokes the handler with no frames run afterwards, so whatever the checks below find was
  // written by the click itself. A credit moved into the animation would fail here.
  card(0).upgradeButton->onClick.Invoke();
  // The same frame: nothing has animated yet, and the save already holds it all.
  auto saved = SavedPrefs();
  EXPECT_EQ(saved->GetString("TotalMoney"), std::to_string(100'000 - landmark.upgradeCost[0]));
  EXPECT_EQ(saved->GetInt(CityName(0) + "_" + landmark.buildingName + "_Level"), 1);
  EXPECT_EQ(saved->GetInt("XP"), 1);
  EXPECT_EQ(saved->GetInt("HouseToken"), houses + 1);
  // Comparing the whole list also proves that the XP was granted once, not only that it was
  // granted.
  EXPECT_EQ(xp.reasons, std::vector<std::string>{"Build"});
  EXPECT_EQ(manager()->pendXP, 0) << "the credited build is no longer pending";
  EXPECT_EQ(card(0).buildingModel->ShownStage(), -1) << "the model has not grown yet";
  EXPECT_TRUE(card(0).GetUpgradeProcess());

  RunFor(0.5 + 1.0 + 0.5 + 0.1);  // zoom-in, builders, take-down, put-up
  // Stages count from 0 while levels count from 1, so level 1 shows stage 0 and -1 means that no
  // stage is shown. Until this moment the saved level is ahead of the model.
  EXPECT_EQ(card(0).buildingModel->ShownStage(), 0);
  RunFor(3);
  EXPECT_FALSE(card(0).GetUpgradeProcess());
  EXPECT_EQ(sdk_->Count("Player/BuildSuccessful/Build"), 1);
  EXPECT_EQ(manager()->currentTotalUpgradeCount, 1);
  // The total stands before the slash and the levels built so far after it.
  EXPECT_EQ(manager()->totalUpgradeCount->text(), "25/1");
}

TEST_F(BuildingCardTest, RepairChargesTheCostOfTheLevelBelowAndRebuildsADestroyedLandmark) {
  const std::string city = "Tehran";
  // The names are needed before the city exists, since the callback below seeds preferences under
  // them. Binding the returned vector to a const reference keeps it alive to the end of the test.
  const auto& buildings = [] { return std::vector<std::string>{"Azadi_Tower", "Milad_Tower"}; }();
  StartCity(100'000, [&](platform::PlayerPrefs& p) {
    // Destroyed: damaged at level 0. Damaged at level 3.
    p.SetInt(city + "_" + buildings[0] + "_Damaged", 1);
    p.SetInt(city + "_" + buildings[1] + "_Level", 3);
    p.SetInt(city + "_" + buildings[1] + "_Damaged", 1);
    // A stored rival index is what the attacker's badge is checked against below; the repair must
    // reset it to -1.
    p.SetInt(city + "_" + buildings[1] + "_RivalIndex", 4);
  });
  ASSERT_TRUE(OpenBuild());
  const auto& destroyed = City(0).buildings[0];
  const auto& damaged = City(0).buildings[1];
  EXPECT_TRUE(card(0).isDamaged);
  EXPECT_TRUE(card(0).buildingModel->destroyedParticles->activeSelf()) << "rubble";
  EXPECT_TRUE(card(1).buildingModel->damagedParticles[2]->activeSelf()) << "stage 3 damaged";
  EXPECT_TRUE(card(1).buildingModel->damagedBuildingRivalInvo->rivalAtacked->activeSelf());
  // Damage does not take levels off the count: 0 for the destroyed landmark plus 3 for the damaged
  // one.
  EXPECT_EQ(manager()->currentTotalUpgradeCount, 3);
  // The card shows the damaged stage's picture, its own look.
  ASSERT_GE(card(1).buildingSprites.size(), 4u);
  EXPECT_EQ(game::SpriteKeyOf(card(1).buildingImage), card(1).buildingSprites[2] + "_damaged");
  ASSERT_TRUE(card(1).buildingImage->sprite);
  // The sprite is resolved again by its key, then compared by texture and by source position,
  // because two pictures cut from one texture would differ only in the position.
  const engine::Sprite* shown =
      game::PictureBook::Shared().Resolve(card(1).buildingSprites[2] + "_damaged").sprite;
  ASSERT_TRUE(shown);
  EXPECT_EQ(card(1).buildingImage->sprite->texture, shown->texture);
  EXPECT_EQ(card(1).buildingImage->sprite->source.x, shown->source.x);
  EXPECT_EQ(card(1).buildingImage->sprite->source.y, shown->source.y);

  uint64_t money = data().GetTotalMoney();
  Tap(0, 4);
  // Level 0 has no level below it, so the destroyed landmark pays the first entry, the same one
  // that a repair at level 1 would use.
  EXPECT_EQ(money - data().GetTotalMoney(), uint64_t(destroyed.repairCost[0]));
  EXPECT_EQ(card(0).currentLevel, 1) << "a destroyed landmark is rebuilt at level 1";
  EXPECT_EQ(manager()->currentTotalUpgradeCount, 4) << "and counts one more level";
  EXPECT_FALSE(card(0).isDamaged);

  // Read again so that the first repair's charge stays out of the second difference.
  money = data().GetTotalMoney();
  Tap(1, 4);
  EXPECT_EQ(money - data().GetTotalMoney(), uint64_t(damaged.repairCost[2]))
      << "level 3 is repaired for repairCost[2]";
  EXPECT_EQ(card(1).currentLevel, 3);
  EXPECT_EQ(data().GetBuildingDamaged(city, buildings[1]), 0);
  EXPECT_EQ(data().GetDamagedBuildingRivalIndex(city, buildings[1]), -1);
  EXPECT_EQ(card(1).buildingModel->ShownStage(), 2);
  EXPECT_EQ(game::SpriteKeyOf(card(1).buildingImage), card(1).buildingSprites[3])
      << "repaired: the next stage to build";
  // Rebuilding the destroyed landmark counts as a repair, not as a build, although it raises the
  // level.
  EXPECT_EQ(xp.reasons, (std::vector<std::string>{"Fix", "Fix"}));
  EXPECT_EQ(data().GetXP(), 2);
  EXPECT_EQ(outside.Count("Fix:" + city), 2);
}

TEST_F(BuildingCardTest, ATutorialBuildGivesNoXpNorHouseTokenAndLeavesNothingPending) {
  // XP 8 of 10 leaves room for two ordinary builds: 8 + 1 = 9, then 9 + 1 = 10. A third would need
  // 11 and be refused, so three tutorial builds succeed only if they add nothing to the sum.
  StartCity(1'000'000, [](platform::PlayerPrefs& p) { p.SetInt("XP", 8); });
  data().SetNextLevelXp(10);
  tutorial.active = true;
  ASSERT_TRUE(OpenBuild());
  const int houses = data().GetHouseToken();
  for (int i = 0; i < 3; ++i) Tap(0, 4);
  EXPECT_EQ(card(0).currentLevel, 3) << "three tutorial builds, none held back by the XP gate";
  EXPECT_EQ(data().GetXP(), 8);
  EXPECT_EQ(data().GetHouseToken(), houses);
  EXPECT_TRUE(xp.reasons.empty());
  EXPECT_EQ(manager()->pendXP, 0);
  EXPECT_GE(tutorial.steps, 3);

  // Had the three builds stayed pending, this one would need 8 + 3 + 1 = 12 and be refused. With
  // nothing pending it needs 9 and passes.
  tutorial.active = false;
  Tap(1, 4);
  EXPECT_EQ(card(1).currentLevel, 1) << "a build after the tutorial passes the gate";
  EXPECT_EQ(data().GetXP(), 9);
}

TEST_F(BuildingCardTest, TheBuildAttemptEventReportsTheCostBeforeTheDiscount) {
  struct HalfPrice : game::IBuilderBashController {
    bool IsSessionDiscountValid() const override { return true; }
    int32_t GetDiscountedUpgradeCost(int, int32_t cost) override { return cost / 2; }
    std::string GetDiscountSprite(int) override { return "bash/badge"; }
  } bash;
  StartCity(2'000);
  // Set before the view opens, since the discount badge is checked as soon as the cards exist.
  hub()->builderBashController = &bash;
  ASSERT_TRUE(OpenBuild());
  const int32_t cost = City(0).buildings[0].upgradeCost[0];
  // The purse must lie between the half price and the full price. At a cost of 3,000, for
  // instance, the build would take 1,500 and leave 500, while a charge at full price could not
  // succeed.
  ASSERT_GT(cost, 2'000) << "the cash covers only the discounted price";
  EXPECT_TRUE(card(0).discountBadgeGO->activeSelf());
  Tap(0, 4);
  EXPECT_EQ(data().GetTotalMoney(), uint64_t(2'000 - cost / 2));
  const auto body = sdk_->Body("Gameplay/BuildAttempt/Build");
  EXPECT_EQ(body["RequiredCash"], cost);
  EXPECT_EQ(body["IsSuccessful"], true);
  EXPECT_EQ(body["CurrentBuildingLevel"], 0);
  EXPECT_EQ(body["NewBuildingLevel"], 1);
  EXPECT_EQ(body["Networth"], 1);

  // Too little cash for the next: the failure is reported with the full cost.
  card(0).Upgrade();
  // Both attempts share one event name, so the list holds the success at index 0 and the failure
  // at index 1.
  auto failed = sdk_->Named("Gameplay/BuildAttempt/Build");
  ASSERT_EQ(failed.size(), 2u);
  EXPECT_EQ(failed[1].body["IsSuccessful"], false);
  EXPECT_EQ(failed[1].body["RequiredCash"], City(0).buildings[0].upgradeCost[1]);
  EXPECT_EQ(sdk_->Count("Player/BuildFailed/Build"), 1);
  // The player is told why the tap bought nothing.
  game::NoticeManager* notice = ui().noticeManager();
  ASSERT_NE(notice, nullptr);
  RunFor(0.5);
  EXPECT_TRUE(notice->IsShown());
  EXPECT_EQ(notice->DescriptionText->text(), game::BuildingCard::kNoCashToBuildText);
  // The controller is a local object, so the hub must drop its pointer before the test returns and
  // the object is destroyed.
  hub()->builderBashController = nullptr;
}

TEST_F(BuildingCardTest, TheStageOfALevelFollowsTheTestCityOrderInTheFirstCityOnly) {
  struct Case {
    int level, city;
    bool testOrder;
    int stage;
  };
  // Normally the stage is the level minus one, so level 2 gives 1 and level 6 gives 5. In the
  // first city's test order level 2 gives 2 and level 3 gives 4, skipping stages. The row for city
  // 1 with the flag set gives 1 again, so the flag has no effect there.
  const Case cases[] = {{1, 0, false, 0}, {2, 0, false, 1}, {2, 0, true, 2},
                        {3, 0, true, 4},  {2, 1, true, 1},  {6, 1, false, 5}};
  for (const Case& c : cases)
    EXPECT_EQ(game::BuildingCard::StageOfLevel(c.level, c.city, c.testOrder), c.stage)
        << "level " << c.level << " city " << c.city << (c.testOrder ? " test order" : "");
}

// The player's own hit on a landmark (the shutdown's figure): the badge shows
// the photo of avatar index -1, which has no avatar key.
TEST_F(BuildingCardTest, TheBadgeOfTheOwnHitShowsThePlayersPhoto) {
  StartCity(100'000, [](platform::PlayerPrefs& p) { p.SetInt("userAvatarIndex", -1); });
  // Saved before the view opens so that the badge has a photo to find. The width of 500 serves as
  // its mark in the last check.
  data().SaveProfileTexture(engine::RgbaImage(500, 500, engine::Color{30, 140, 220, 255}),
                            game::DataManager::TempProfile::None);
  ASSERT_TRUE(OpenBuild());
  game::BuildingModel& model = *card(1).buildingModel;
  model.AttackBulding(1);
  RunFor(1);
  ASSERT_TRUE(model.damagedBuildingRivalInvo->rivalAtacked->activeSelf());
  const engine::TexturePtr shown =
      game::PlayerTextureOf(model.damagedBuildingRivalInvo->playerPicture);
  ASSERT_TRUE(shown) << "the photo, not an avatar's key";
  EXPECT_EQ(shown->image().width, 500);
}

}  // namespace
}  // namespace citytest

// The build view: entering, completing a city, leaving during a zoom, the
// last city, and the Build button's badge.

#include "game/board/UI/BottomGameplayMenu.h"
#include "game/core/GamePlay/Management/SceneController.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Notice/NoticeManager.h"
#include "tests/game/city/CityWorld.h"

namespace citytest {
namespace {

class BuildManagerTest : public CityWorld {};

TEST_F(BuildManagerTest, EnteringACityWhoseLandmarksAreAllBuiltCompletesItAtOnce) {
  // No cash at all, so the completion can only come from entering the view, not from a purchase.
  StartCity(0);
  // The shipped city 0, all built before this visit.
  const auto tehran = City(0);
  // upgradeCost holds one price per level, so its size is the landmark's top level.
  for (const auto& building : tehran.buildings)
    data().SetBuildingLevel("Tehran", building.buildingName, int(building.upgradeCost.size()));
  data().CommitPlayerState();
  ASSERT_TRUE(OpenBuild());
  EXPECT_EQ(data().GetCityLevel(), 1);
  EXPECT_EQ(SavedPrefs()->GetInt("CityLevel"), 1) << "the new city is saved at once";
  EXPECT_EQ(SavedPrefs()->GetInt("CityUnlockPending"), 1) << "with its unlock owed";
  EXPECT_TRUE(manager()->fullUpgradedCity->IsShown());
  EXPECT_FALSE(manager()->IsBottomPanelOpen());
  EXPECT_EQ(outside.Count("Completing Town:Tehran"), 1);
  EXPECT_EQ(sdk_->Count("Player/CityCompletion"), 1);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(card(i).upgradeButton->interactable());
}

TEST_F(BuildManagerTest, BackDuringAZoomLeavesOnlyWhenTheZoomHasEnded) {
  StartCity(100'000);
  ASSERT_TRUE(OpenBuild());
  card(0).upgradeButton->onClick.Invoke();
  // Long enough for the zoom to have begun, which the next check confirms, and short enough that
  // the back tap falls inside it.
  RunFor(0.2);
  ASSERT_TRUE(camera().cameraIsInZoom);
  manager()->backToBoardButton->onClick.Invoke();
  RunFor(2.0);
  EXPECT_NE(manager(), nullptr) << "still zooming: the view stays";
  EXPECT_EQ(scenes().ActiveScene(), game::SceneType::Build);
  // Back is not tapped a second time, so leaving here shows that the first tap was kept until the
  // zoom ended, not dropped.
  ASSERT_TRUE(RunUntil([&] { return manager() == nullptr; }, 10)) << "left after the zoom";
  EXPECT_TRUE(RunUntil([&] { return hub()->canRollAgain; }, 10));
  EXPECT_EQ(scenes().ActiveScene(), game::SceneType::Board);
  EXPECT_EQ(sdk_->Count("Player/ExitFromBuild"), 1);
  EXPECT_EQ(data().GetBuildingLevel("Tehran", City(0).buildings[0].buildingName), 1);
}

TEST_F(BuildManagerTest, AZoomStillRunningWhenTheViewUnloadsTouchesNoFreedLandmark) {
  StartCity(100'000);
  ASSERT_TRUE(OpenBuild());
  // Back first (the view leaves a second later), then a build: its zoom
  // outlives the scene on the shared camera.
  manager()->backToBoardButton->onClick.Invoke();
  // Must stay under the one second the view takes to leave: the card has to exist still when it is
  // tapped, and only about 0.2 s may remain for its zoom.
  RunFor(0.8);
  ASSERT_NE(manager(), nullptr);
  card(0).upgradeButton->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return manager() == nullptr; }, 10));
  RunFor(5);
  // The zoom flag sits on the camera that outlives the view, so it has to clear even though the
  // view that started the zoom is gone.
  EXPECT_FALSE(camera().cameraIsInZoom);
  EXPECT_EQ(scenes().ActiveScene(), game::SceneType::Board);
  // The upgrade counts from the tap, so leaving during its zoom does not lose the level.
  EXPECT_EQ(data().GetBuildingLevel("Tehran", City(0).buildings[0].buildingName), 1);
}

TEST_F(BuildManagerTest, BackDuringTheZoomThatFinishesTheCityStaysForTheCompletion) {
  StartCity(1'000'000);
  const auto city = City(0);
  // Each landmark is at its top level except the last, which is one short, so a single tap
  // completes the city.
  for (std::size_t i = 0; i < city.buildings.size(); ++i) {
    const int top = int(city.buildings[i].upgradeCost.size());
    data().SetBuildingLevel("Tehran", city.buildings[i].buildingName,
                            i + 1 == city.buildings.size() ? top - 1 : top);
  }
  ASSERT_TRUE(OpenBuild());
  const int last = int(city.buildings.size()) - 1;
  card(last).upgradeButton->onClick.Invoke();
  RunFor(0.2);
  manager()->backToBoardButton->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return manager()->fullUpgradedCity->IsShown(); }, 10));
  // Back alone leaves about a second after the tap, so three more seconds are enough to show that
  // it was given up.
  RunFor(3);
  EXPECT_NE(manager(), nullptr) << "the completion takes the player on, not the back button";
  EXPECT_EQ(data().GetCityLevel(), 1);
}

TEST_F(BuildManagerTest, TheLastCitysCompletionEventsGoOutOnceAndARepairShowsTheNoticeAgain) {
  const int lastCity = 11;
  // The level and the visited city are both set to the last one, so the game starts there with no
  // move between cities.
  StartCity(500'000'000, [&](platform::PlayerPrefs& p) {
    p.SetInt("CityLevel", lastCity);
    p.SetInt("CityVisitLevel", lastCity);
  });
  const auto city = City(lastCity);
  const std::string name = CityName(lastCity);
  for (std::size_t i = 0; i < city.buildings.size(); ++i) {
    const int top = int(city.buildings[i].upgradeCost.size());
    data().SetBuildingLevel(name, city.buildings[i].buildingName,
                            i + 1 == city.buildings.size() ? top - 1 : top);
  }
  ASSERT_TRUE(OpenBuild());
  // Opening the view one level short must send nothing; otherwise the count of 1 after the tap
  // would prove little.
  EXPECT_EQ(outside.Count("Completing Town:" + name), 0) << "the last city is not complete yet";
  const int last = int(city.buildings.size()) - 1;
  Tap(last, 5);
  game::NoticeManager* notice = ui().noticeManager();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->IsShown());
  EXPECT_EQ(notice->DescriptionText->text(), game::BuildManager::kLastCityNotice);
  EXPECT_EQ(data().GetCityLevel(), lastCity) << "there is no city after the last";
  // The total comes first and the built levels second; a city with nothing built reads "25/0".
  EXPECT_EQ(manager()->totalUpgradeCount->text(), "25/25");
  EXPECT_EQ(outside.Count("Completing Town:" + name), 1);
  EXPECT_EQ(sdk_->Count("Player/CityCompletion"), 1);
  notice->ButtonOk->onClick.Invoke();
  RunFor(1);

  // A bot damages a landmark; its repair completes the city again.
  data().SetBuildingDamaged(name, city.buildings[0].buildingName);
  // The card took its state before the damage was written. Initializing it again with its own
  // values makes it read the saved state anew, and nothing else about it changes.
  card(0).Initialize(card(0).cityName, card(0).cityIndex, card(0).buildingName, 0,
                     card(0).upgradeCost, card(0).repairCost, card(0).buildingModel,
                     card(0).buildingSprites, card(0).afterUpgrade, card(0).afterReachedMaxLevel,
                     card(0).zoomInCameraAction);
  ASSERT_TRUE(card(0).isDamaged);
  Tap(0, 5);
  EXPECT_FALSE(card(0).isDamaged);
  EXPECT_TRUE(notice->IsShown()) << "the notice shows again";
  // Repairing completes the city a second time, so the notice is tied to each completion but the
  // events to the first one only.
  EXPECT_EQ(outside.Count("Completing Town:" + name), 1) << "no second completion events";
  EXPECT_EQ(sdk_->Count("Player/CityCompletion"), 1);
}

TEST_F(BuildManagerTest, TheBadgeCountsWhatTheCardsWouldChargeDamagedTopLevelsIncluded) {
  StartCity(0);
  const auto city = City(0);
  auto& b = city.buildings;
  // Landmark 0: damaged at level 2 (the card charges repairCost[1]).
  data().SetBuildingLevel("Tehran", b[0].buildingName, 2);
  data().SetBuildingDamaged("Tehran", b[0].buildingName);
  // Landmark 1: damaged at its top level (charged repairCost[top - 1]).
  const int top1 = int(b[1].upgradeCost.size());
  data().SetBuildingLevel("Tehran", b[1].buildingName, top1);
  data().SetBuildingDamaged("Tehran", b[1].buildingName);
  // Landmarks 2 to 4: undamaged at their top level (never counted).
  for (std::size_t i = 2; i < b.size(); ++i)
    data().SetBuildingLevel("Tehran", b[i].buildingName, int(b[i].upgradeCost.size()));
  // Has to follow the writes above, so that the badge takes in the levels and damage just set.
  badge().SetData();
  struct Case {
    uint64_t money;
    int count;
  };
  // A repair is priced by the current level, counted from 1: level 2 pays repairCost[1], and the
  // top level pays the last entry.
  const int32_t repair0 = b[0].repairCost[1];
  const int32_t repair1 = b[1].repairCost[std::size_t(top1 - 1)];
  // If the two prices were equal, the case at exactly repair0 could not tell which of them the
  // badge uses.
  ASSERT_LT(repair0, b[0].repairCost[2]);
  // Each landmark is compared with the whole balance on its own, so the larger price, not the sum,
  // already gives 2. The middle case also needs repair1 to be above repair0; with equal or lower
  // shipped prices it would count 2.
  const Case cases[] = {
      {uint64_t(repair0) - 1, 0},
      {uint64_t(repair0), 1},  // from the card's own cost on, not repairCost[2]
      {uint64_t(std::max(repair0, repair1)), 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(badge().GetBuildNotifCount(c.money), c.count) << c.money << " cash";
    badge().CheckForAvailableBuild(c.money);
    EXPECT_EQ(badge().buildButtonNotifGO->activeSelf(), c.count > 0);
    if (c.count > 0) {
      EXPECT_EQ(badge().notifNumberTxt->text(), std::to_string(c.count));
    }
  }
  const int sent = sdk_->Count("Gameplay/BuildNotif");
  // The same cash as the last case, so the count stays at 2 and the badge has no change to report.
  badge().CheckForAvailableBuild(cases[2].money);
  EXPECT_EQ(sdk_->Count("Gameplay/BuildNotif"), sent) << "no event while nothing changes";
}

TEST_F(BuildManagerTest, TheBuildButtonOpensTheShippedCityWithoutAnySlotSetByHand) {
  StartCity(50'000);
  const auto* art = data().GetArtDataSO();
  // Goes through each city, not just the one opened below, so a city added without its prefab
  // fails here by name.
  for (const auto& city : art->cityArtDatas)
    EXPECT_TRUE(city.cityPrefab.has_value()) << city.cityName << " ships its content";
  bar().BtnBuild->onClick.Invoke();
  // manager() is null until the view has loaded, so it is tested before the button is read; an
  // interactable back button marks the end of the opening.
  ASSERT_TRUE(RunUntil([&] { return manager() && manager()->backToBoardButton->interactable(); }));
  EXPECT_EQ(manager()->cityName->text(), art->cityArtDatas[0].cityPersianName);
  EXPECT_EQ(manager()->createdCity->parents.size(), City(0).buildings.size());
  EXPECT_EQ(manager()->totalUpgradeCount->text(), "25/0");
  EXPECT_FALSE(manager()->visitingMode);
  EXPECT_TRUE(badge().buildButtonNotifGO != nullptr);
}

}  // namespace
}  // namespace citytest

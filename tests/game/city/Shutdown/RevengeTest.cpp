// Revenge inside a shutdown: which rivals are offered (shutdowns and heists
// under 72 hours, the latest per rival, the oldest first), the cards' texts,
// hiding the rival already in the scene, the cloud's least time, and a
// revenge shutdown played by taps.

#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/city/Shutdown/RevengePanelScript.h"
#include "game/core/Data/AttackReport.h"
#include "tests/game/city/Shutdown/ShutdownWorld.h"

namespace shutdowntest {
namespace {

using engine::DateTime;
using engine::TimeSpan;
using game::AttackReport;
using game::AttackType;
using game::ShutdownManager;

// The first tests call the static rules directly with reports of chosen ages; the later ones open
// a shutdown in a running game and play it through scripted taps. Reports given to the player's
// data become revenge users, and each user gets a card at the same position in the panel. Tapping
// a card starts a city change under the cloud, after which the attack goes to that rival. The
// reports must be in place before the shutdown is opened, and the waits follow the timing of the
// cloud.
AttackReport Report(int rival, AttackType type, DateTime date) {
  return AttackReport(rival, type, {}, date);
}

TEST(RevengeRules, TheLatestRaidPerRivalUnder72HoursOldestFirst) {
  const DateTime now(2030, 1, 5, 12, 0, 0);
  // Rival 4 appears twice and keeps the report of 10 hours ago. Rival 7 is out at 73 hours and
  // rival 8 because rent is no raid. That leaves 9 at 30 hours, then 4 at 10, the older first.
  const auto rivals =
      ShutdownManager::RevengeRivals({Report(4, AttackType::Shutdown, now.AddHours(-50)),
                                      Report(4, AttackType::Heist, now.AddHours(-10)),
                                      Report(7, AttackType::Shutdown, now.AddHours(-73)),
                                      Report(8, AttackType::Rent, now.AddHours(-1)),
                                      Report(9, AttackType::Heist, now.AddHours(-30))},
                                     now);
  ASSERT_EQ(rivals.size(), 2u);
  EXPECT_EQ(rivals[0].rivalIndex, 9);
  EXPECT_EQ(rivals[1].rivalIndex, 4);
  EXPECT_EQ(rivals[1].latest, now.AddHours(-10));
}

TEST(RevengeRules, CardTextsAndTheCloudsLeastTime) {
  using game::RevengeCardScript;
  const std::string tail = "<color=\"black\"> پیش تو رو مورد حمله قرار داد.";
  // Hours are not turned into days: 51 stays 51.
  EXPECT_EQ(RevengeCardScript::ActionText(TimeSpan::FromHours(51)),
            "<color=\"red\"> 51 ساعت" + tail);
  // Under an hour the text changes to minutes.
  EXPECT_EQ(RevengeCardScript::ActionText(TimeSpan::FromMinutes(45)),
            "<color=\"red\"> 45 دقیقه" + tail);
  // Part of a minute is cut off, so 30 seconds reads as 0 minutes.
  EXPECT_EQ(RevengeCardScript::ActionText(TimeSpan::FromSeconds(30)),
            "<color=\"red\"> 0 دقیقه" + tail);
  // The cloud stays at least 3.4 s: after 0.5 s, 2.9 s are left.
  EXPECT_DOUBLE_EQ(ShutdownManager::CloudHoldAfterChange(0.5), 2.9);
  // Past the least time the rest is 0, never negative.
  EXPECT_DOUBLE_EQ(ShutdownManager::CloudHoldAfterChange(5), 0);
}

class RevengeTest : public ShutdownWorld {
 protected:
  void StartWithReports(int city) {
    StartShutdownGame(1000, [city](platform::PlayerPrefs& p) { p.SetInt("CityLevel", city); });
    // The ages are counted back from the game's own clock, so they do not depend on the machine's
    // time.
    const DateTime now = data().Clock().Now();
    data().AttackReports = std::make_shared<std::vector<AttackReport>>(
        std::vector<AttackReport>{Report(3, AttackType::Shutdown, now.AddHours(-30)),
                                  Report(5, AttackType::Heist, now.AddHours(-5)),
                                  Report(-1, AttackType::Heist, now.AddHours(-2))});
  }
  game::RevengePanelScript& revenge() { return *manager()->revengePanel; }
  // A hidden card stays in createdUsers and is only inactive, so card positions do not shift.
  bool Visible(int card) {
    return revenge().createdUsers.at(std::size_t(card))->gameObject().activeSelf();
  }
};

TEST_F(RevengeTest, TheFirstCityShowsNoRevengeButton) {
  // The same reports give two rivals at city level 1, so the empty list here comes from the city
  // level alone.
  StartWithReports(0);
  ASSERT_TRUE(OpenShutdown());
  EXPECT_FALSE(manager()->revengeButton->gameObject().activeSelf());
  EXPECT_TRUE(manager()->GetRevengeUsers().empty());
}

TEST_F(RevengeTest, ARevengeByTapsSwitchesTheCityUnderTheCloudAndAttacksThatRival) {
  StartWithReports(1);
  ASSERT_TRUE(OpenShutdown());
  ASSERT_TRUE(manager()->revengeButton->gameObject().activeSelf());
  EXPECT_TRUE(manager()->revengeNotif->activeSelf());
  // The stale rival index of a real friend gives no card.
  ASSERT_EQ(manager()->GetRevengeUsers().size(), 2u);
  // Rival 3, attacked by 30 hours ago, comes before rival 5 at 5 hours, so card 1 is rival 5.
  EXPECT_EQ(manager()->GetRevengeUsers()[0].indexInData, 3);
  // Kept now, to compare with the name in the scene once the city has changed.
  const std::string rival = manager()->GetRevengeUsers()[1].name;
  RunFor(3);  // the cloud has gone
  Script("0 tap RevengeBtn\n");
  RunFor(1);
  ASSERT_TRUE(revenge().IsShown());
  ASSERT_EQ(revenge().createdUsers.size(), 2u);
  Script("0 tap RevengeCardBtn1\n");
  RunFor(0.2);
  ASSERT_TRUE(manager()->CityChangeRunning());
  EXPECT_EQ(revenge().GetActiveUserIndex(), 1);
  // With the 0.2 s already run this makes 4.3 s, just short of 1 + 3.4 = 4.4 s; the next 0.4 s go
  // past it.
  RunFor(4.1);  // 1 s before the change, then at least 3.4 s of cloud
  EXPECT_TRUE(manager()->CityChangeRunning());
  RunFor(0.4);
  EXPECT_FALSE(manager()->CityChangeRunning());
  EXPECT_EQ(manager()->rivalDisplayName, rival);
  EXPECT_EQ(manager()->shutdownType, ShutdownManager::ShutdownType::BotRevenge);
  EXPECT_EQ(sdk_->Count("Gameplay/Shutdown/Change"), 1);

  // Reopened, the rival in the scene is not offered again.
  RunFor(2);  // the cloud has gone
  Script("0 tap RevengeBtn\n");
  RunFor(1);
  EXPECT_TRUE(Visible(0));
  EXPECT_FALSE(Visible(1));
  Script("0 tap RevengeCloseBtn\n");
  RunFor(1);

  ASSERT_TRUE(RunUntil([&] { return manager()->TargetsShown(); }, 10));
  // The script taps objects by name, so the name is taken from the first target the scene created.
  Script("0 tap " + manager()->createdTargets.front()->gameObject().name() + "\n");
  ASSERT_TRUE(RunUntilPanel());
  // The event carries the rival's index in the data, 5, and not the card's position, 1.
  EXPECT_EQ(outside.Count("Revenge:Bot:5"), 1);
  EXPECT_FALSE(manager()->revengeButton->interactable());
}

}  // namespace
}  // namespace shutdowntest

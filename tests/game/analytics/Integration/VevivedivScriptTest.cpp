// Player snapshots and purchase reports, read as the facade sent them.

#include "game/analytics/Integration/VevivedivScript.h"

#include "game/board/Board/DiceManager.h"
#include "game/board/CharacterPawn/PawnController.h"
#include "game/core/Data/PawnJsonData.h"
#include "sdk/Vevivediv/VevivedivConsole.h"
#include "tests/game/core/hub/HubFixture.h"

namespace hubtest {
namespace {

using game::VevivedivMap;

// Starts the hub with the SDK facade, then adds the pawn controller, the dice manager and the
// script under test. The tests set player state through the data manager, call the script once or
// twice and compare the recorded events with the JSON they expect.
class SnapshotTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    StartHub(true, true);
    pawns = engine().CreateGameObject("Pawns")->AddComponent<game::PawnController>();
    hub->pawnController = pawns;
    // The snapshot's dice countdown is the dice manager's own.
    hub->diceManager = engine().CreateGameObject("DiceManager")->AddComponent<game::DiceManager>();
    script = engine().CreateGameObject("Vevivediv")->AddComponent<game::VevivedivScript>();
    // Comes last, so that events from the start itself do not upset the tests that expect exactly
    // one event.
    sdk->Clear();
  }
  game::PawnController* pawns = nullptr;
  game::VevivedivScript* script = nullptr;
};

// The body is compared as one string, so the order of the fields counts as well as their values.
// DiceTime comes from 35 - 20 = 15 missing dice, and 3 hours are 10800 seconds.
TEST_F(SnapshotTest, AFreshPlayerIsReportedWithTheDefaultsInTheirOrder) {
  script->SendPlayerSnapshot("EnterToGame");
  ASSERT_EQ(sdk->Events().size(), 1u);
  const auto& event = sdk->Events()[0];
  EXPECT_EQ(event.dto.Name, "Player/EnterToGame");
  EXPECT_EQ(event.dto.EventType, int(game::EVevivedivEventTypes::SNAPSHOT));
  // 15 dice missing at 5 an hour: 3 hours. The building-icon recorder counts 2.
  EXPECT_EQ(event.dto.Body,
            R"({"Name":"Player/EnterToGame","Body":{"Networth":0,"Cash":2500,"Dice":20,)"
            R"("MaxDice":35,"DiceTime":10800,"Shields":0,"City":0,"Multiplier":1,)"
            R"("BuildNotifCount":2,"ActivePawn":"Hat"}})");
}

TEST_F(SnapshotTest, TheValuesAreTheLiveOnesAtTheMomentOfTheCall) {
  dm->SetTotalDice(50);  // above the capacity
  dm->SetCurrentShield(2);
  dm->SetGameMultiplier(5);
  // A new pawn record is put in place first, because the index is written through this pointer.
  dm->PawnJson = std::make_shared<game::PawnJsonData>();
  dm->PawnJson->ActivePawnIndex = int(game::config::PawnType::Duck);
  // An empty name leaves the bare prefix, so the event is looked up as "Player/".
  script->SendPlayerSnapshot("");
  dm->SetTotalDice(10);  // later changes do not reach a snapshot already sent
  const VevivedivMap body = sdk->Body("Player/")["Body"];
  // The dice are not cut down to the capacity of 35. The countdown goes below zero instead: (35 -
  // 50) / 5 = -3 hours.
  EXPECT_EQ(body["Dice"], 50);
  // 15 dice above the capacity at 5 an hour: -3 hours, as the dice manager reports it.
  EXPECT_EQ(body["DiceTime"], -10800);
  EXPECT_EQ(body["Shields"], 2);
  EXPECT_EQ(body["Multiplier"], 5);
  EXPECT_EQ(body["ActivePawn"], "Duck");
}

TEST_F(SnapshotTest, APurchaseReportCarriesItsCostAndRewardsWithEmptyListsForNone) {
  // The price 9900 becomes "Toman/9900", 0 and 40 are the cash and dice rewards, and the two
  // absent lists are written as [] and not as null.
  script->SendBusinessEvent("DicePack1", 9900, 0, 40, true, std::nullopt, std::nullopt);
  ASSERT_EQ(sdk->Events().size(), 1u);
  EXPECT_EQ(sdk->Events()[0].dto.EventType, int(game::EVevivedivEventTypes::BUSINESS));
  EXPECT_EQ(sdk->Events()[0].dto.Body,
            R"({"Cost":"Toman/9900","Result":true,"Body":{"UniqueToken":null,"Payload":null,)"
            R"("Store":"Myket","More":null,"Rewards":{"Cash":0,"Dice":40,"AlbumPackets":[],)"
            R"("Giftbox":"","Liveops":[]}}})");

  VevivedivMap liveop = {{"Name", "MegaHeist"}, {"Duration", 30}, {"WasActive", true}};
  // The fifth argument is false here and true in the first call, yet "Result" is true in both
  // reports.
  script->SendBusinessEvent("ShieldToDice", 45000, 1000, 0, false, std::vector<std::string>{"Gold"},
                            std::vector<VevivedivMap>{liveop});
  const VevivedivMap report = sdk->Body("ShieldToDice");
  EXPECT_EQ(report["Cost"], "Toman/45000");
  EXPECT_EQ(report["Result"], true) << "a granted purchase is always a success";
  EXPECT_EQ(report["Body"]["Rewards"]["AlbumPackets"], VevivedivMap::array({"Gold"}));
  EXPECT_EQ(report["Body"]["Rewards"]["Liveops"], VevivedivMap::array({liveop}));
}

TEST_F(SnapshotTest, WithTheSdkStoppedNeitherReportThrows) {
  // The flag is static on the facade, so clearing it stops both kinds of report at once.
  game::Vevivediv::IsRunning = false;
  EXPECT_NO_THROW(script->SendPlayerSnapshot("DiceFinished"));
  EXPECT_NO_THROW(script->SendBusinessEvent("Card3", 100, 1, 1, true, {}, {}));
  EXPECT_TRUE(sdk->Events().empty());
  // One line for each of the two calls: a dropped report leaves a trace in the console.
  EXPECT_EQ(game::VevivedivConsole::Count("Vevivediv is not Running"), 2);
}

}  // namespace
}  // namespace hubtest

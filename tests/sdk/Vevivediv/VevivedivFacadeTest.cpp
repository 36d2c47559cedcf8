// The facade as the game calls it: the flag checks, the numbering, the name
// and body table of the nine sends, and the wire record the transport gets.

#include <gtest/gtest.h>

#include <deque>

#include "engine/core/Registry.h"
#include "sdk/Vevivediv/DI.h"
#include "sdk/Vevivediv/NetworkEventsServiceImpl.h"
#include "sdk/Vevivediv/UProcessEventRegistration.h"
#include "sdk/Vevivediv/Vevivediv.h"
#include "sdk/Vevivediv/VevivedivConsole.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VevivedivRecorder.h"

namespace {

using game::EVevivedivEventTypes;
using game::Vevivediv;
using game::VevivedivConsole;
using game::VevivedivMap;
using testsupport::VevivedivRecorder;

// Calls the static facade and reads what reached a recording transport: the record itself, its
// extras and its channel. The running and connected flags, the locator and the console are shared
// by the whole process, and a Registry reset clears them. Tests that need their own info provider
// or transport therefore reset first, register a new event path in the locator and raise the two
// flags again before sending. Event numbers belong to such a path and start at 0 with each new
// one.
class FacadeTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    sdk = std::make_unique<VevivedivRecorder>();
  }
  std::unique_ptr<VevivedivRecorder> sdk;
};

TEST_F(FacadeTest, ASendBeforeTheStartIsLoggedAndTakesNoNumber) {
  Vevivediv::IsRunning = false;
  Vevivediv::IsConnected = false;
  auto dropped = Vevivediv::SendGameplayEvent("Gameplay/Roll", {{"Faces", {1, 2}}});
  // A dropped send hands back a finished task without an error, so a caller that awaits it just
  // goes on; a send that fails in the transport is faulted instead.
  EXPECT_TRUE(dropped.IsDone());
  EXPECT_FALSE(dropped.IsFaulted());
  EXPECT_EQ(VevivedivConsole::Count("Vevivediv is not Running"), 1);

  Vevivediv::IsRunning = true;  // running, the hub not yet connected
  Vevivediv::SendCustomEvent("Early", VevivedivMap::object());
  // A count of 1 after two sends shows that the first call stopped at the running check and never
  // reached the connected one.
  EXPECT_EQ(VevivedivConsole::Count("Vevivediv is not connected, events are not being registered."),
            1);
  EXPECT_TRUE(sdk->Events().empty());

  Vevivediv::IsConnected = true;
  Vevivediv::SendGameplayEvent("Gameplay/Roll");
  ASSERT_EQ(sdk->Events().size(), 1u);
  // This is the third call but the first to be registered, so it gets 0.
  EXPECT_EQ(sdk->Events()[0].extras, (VevivedivMap{{"TVRNX_EventNumberInClient", 0}}));
}

TEST_F(FacadeTest, EventsAreNumberedFromZeroAfterTheCallersExtras) {
  Vevivediv::SendGameplayEvent("First");
  Vevivediv::SendGameplayEvent("Second", nullptr, {{"Source", "Shop"}, {"Count", 2}});
  ASSERT_EQ(sdk->Events().size(), 2u);
  // The comparison is on the serialized text, so it pins the key order too: the caller's keys come
  // first in the order given, then the number.
  EXPECT_EQ(sdk->Events()[0].dto.Extras, R"({"TVRNX_EventNumberInClient":0})");
  EXPECT_EQ(sdk->Events()[1].dto.Extras,
            R"({"Source":"Shop","Count":2,"TVRNX_EventNumberInClient":1})");
}

TEST_F(FacadeTest, AnExtrasMapUsedForTwoEventsNumbersBoth) {
  VevivedivMap extras = {{"Screen", "Board"}};
  Vevivediv::SendCustomEvent("A", VevivedivMap::object(), extras);
  Vevivediv::SendCustomEvent("B", VevivedivMap::object(), extras);
  // A map that already carries a number gets the event's own.
  Vevivediv::SendCustomEvent("C", VevivedivMap::object(), {{"TVRNX_EventNumberInClient", 7}});
  ASSERT_EQ(sdk->Names(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(sdk->Events()[0].extras["TVRNX_EventNumberInClient"], 0);
  EXPECT_EQ(sdk->Events()[1].extras["TVRNX_EventNumberInClient"], 1);
  // The 7 is overwritten rather than kept beside a second key: this is the third event, so the
  // object holds just the number 2.
  EXPECT_EQ(sdk->Events()[2].extras, (VevivedivMap{{"TVRNX_EventNumberInClient", 2}}));
  EXPECT_EQ(extras, (VevivedivMap{{"Screen", "Board"}})) << "the caller's map is left alone";
}

TEST_F(FacadeTest, AMissingBodyIsTheEmptyObjectAndASnapshotKeepsItsNullBody) {
  Vevivediv::SendGameplayEvent("Gameplay/NoBody");
  Vevivediv::SendSnapshot("Player/Nothing", nullptr);
  ASSERT_EQ(sdk->Events().size(), 2u);
  // A gameplay body is sent bare, so a missing one needs a placeholder object. A snapshot wraps
  // its body under a key, where null can stand as it is.
  EXPECT_EQ(sdk->Events()[0].dto.Body, R"({"Field":"EMPTY_OBJ"})");
  EXPECT_EQ(sdk->Events()[1].dto.Body, R"({"Name":"Player/Nothing","Body":null})");
}

TEST_F(FacadeTest, EachSendHasItsTypeNameAndBody) {
  // The call is held as a closure so that one loop can run sends whose parameters differ.
  struct Row {
    std::function<void()> send;
    EVevivedivEventTypes type;
    std::string name;
    std::string body;
  };
  // The name is not always the arguments in their order. Progression puts the step before the
  // state, so "Start" and "City/Tehran" give "City/Tehran/Start"; a resource event takes the flow
  // first but names it last, giving "Shop/Money/500/SINKING".
  const std::vector<Row> rows = {
      {[] { Vevivediv::SendProgressionEvent("Start", "City/Tehran"); },
       EVevivedivEventTypes::PROGRESSION, "City/Tehran/Start",
       R"({"State":"Start","Step":"City/Tehran"})"},
      {[] { Vevivediv::SendNavigationEvent("Open", "NWPanel"); }, EVevivedivEventTypes::NAVIGATION,
       "NWPanel/Open", R"({"Behaviour":"Open","Element":"NWPanel"})"},
      {[] { Vevivediv::SendResourceEvent(game::EResourceFlowType::SINKING, "Shop", "Money", 500); },
       EVevivedivEventTypes::RESOURCE, "Shop/Money/500/SINKING",
       R"({"From":"Shop","Resource":"Money","FlowType":"SINKING","Value":500})"},
      {[] {
         // The keys z and a are given out of alphabetical order on purpose: the expected body
         // keeps them as inserted, which a sorting map would not. Currency and amount are joined
         // into the single Cost field.
         Vevivediv::SendBusinessEvent("", "Toman", "45000", true, {{"z", 1}, {"a", 2}});
       },
       EVevivedivEventTypes::BUSINESS, "",
       R"({"Cost":"Toman/45000","Result":true,"Body":{"z":1,"a":2}})"},
      {[] { Vevivediv::SendDesignEvent("LiveOps", "BoardRush/Start"); },
       EVevivedivEventTypes::DESIGN, "LiveOps/BoardRush/Start",
       R"({"Category":"LiveOps","Name":"BoardRush/Start","Body":null})"},
      {[] {
         Vevivediv::SendTechnicalEvent("URPSetting", {{"URPSetting", "High"}});
       },
       EVevivedivEventTypes::TECHNICAL, "URPSetting",
       R"({"Type":"URPSetting","Body":{"URPSetting":"High"}})"},
      {[] { Vevivediv::SendCustomEvent("StoreType/Myket", VevivedivMap::object()); },
       EVevivedivEventTypes::CUSTOM, "StoreType/Myket", R"({"Name":"StoreType/Myket","Body":{}})"},
      {[] {
         Vevivediv::SendSnapshot("Player/X", {{"Cash", 5}});
       },
       EVevivedivEventTypes::SNAPSHOT, "Player/X", R"({"Name":"Player/X","Body":{"Cash":5}})"},
      {[] {
         // A brace list of pairs that begin with a string becomes a JSON object, while the inner
         // {3, 4} becomes an array. The event's body is this object alone, without the Name and
         // Body wrapper of the rows above.
         Vevivediv::SendGameplayEvent("Gameplay/Roll", {{"Faces", {3, 4}}});
       },
       EVevivedivEventTypes::GAMEPLAY, "Gameplay/Roll", R"({"Faces":[3,4]})"},
  };
  for (const Row& row : rows) {
    // Emptying the recorder lets each row expect exactly one event and read it at index 0.
    sdk->Clear();
    row.send();
    ASSERT_EQ(sdk->Events().size(), 1u) << row.name;
    const game::AnyEventDto& dto = sdk->Events()[0].dto;
    EXPECT_EQ(dto.EventType, static_cast<int>(row.type)) << row.name;
    EXPECT_EQ(dto.Name, row.name);
    EXPECT_EQ(dto.Body, row.body) << row.name;
  }
}

TEST_F(FacadeTest, TheWireRecordCarriesTheIdsAndTheUtcTime) {
  sdk->info().userId = "u-9";
  sdk->info().sessionId = "s-3";
  // A clock set by hand makes the time stamp exact: 05:06:07 is written with seven fractional
  // digits and a Z.
  engine().clock().SetUtcNow(engine::DateTime(2026, 3, 4, 5, 6, 7, 0, engine::DateTimeKind::Utc));
  Vevivediv::SendCustomEvent("Metrix", {{"MetrixUserId", "m-1"}});
  ASSERT_EQ(sdk->Events().size(), 1u);
  EXPECT_EQ(sdk->transport().channels, std::vector<std::string>{"api/Any"});
  // Body and extras travel as strings that contain JSON, hence the escaped quotes. Comparing the
  // whole dump fixes the names and the order of the fields as well as their values.
  const auto wire = platform::json::OrderedJson(sdk->Events()[0].dto);
  EXPECT_EQ(wire.dump(),
            R"({"userId":"u-9","sessionId":"s-3","eventType":9,)"
            R"("utcRegistrationDateTime":"2026-03-04T05:06:07.0000000Z","name":"Metrix",)"
            R"("body":"{\"Name\":\"Metrix\",\"Body\":{\"MetrixUserId\":\"m-1\"}}",)"
            R"("extras":"{\"TVRNX_EventNumberInClient\":0}"})");
}

// An info provider that answers only when the test says so.
class LateInfo : public VevivedivRecorder::InfoProvider {
 public:
  LateInfo() { sessionId = "s"; }
  // Each call leaves its source in pending, so the registration that asked stays suspended until
  // the test completes that entry.
  game::Task<std::string> GetUserId() override {
    pending.emplace_back();
    return pending.back().GetTask();
  }
  // The sources have to stay alive here, because one destroyed without an answer breaks its task.
  // A deque can grow at the end without moving the elements it already holds.
  std::deque<game::TaskCompletionSource<std::string>> pending;
};

TEST_F(FacadeTest, NumbersFollowTheOrderRegistrationsBeganInWhenAnswersComeLate) {
  engine::Registry::Reset();  // a path of its own
  auto transport = std::make_shared<VevivedivRecorder::Transport>();
  auto info = std::make_shared<LateInfo>();
  auto events = std::make_shared<game::NetworkEventsServiceImpl>(transport);
  // The reset above emptied the locator, so this Set is allowed; on a type that already has a
  // value it throws.
  game::DI::Set<game::UProcessEventRegistration>(
      std::make_shared<game::UProcessEventRegistration>(events, info));
  // The reset lowered both flags as well, and with either one down the sends would be dropped
  // before asking for a user id.
  Vevivediv::IsRunning = Vevivediv::IsConnected = true;

  auto first = Vevivediv::SendGameplayEvent("First");
  auto second = Vevivediv::SendGameplayEvent("Second");
  ASSERT_EQ(info->pending.size(), 2u);
  EXPECT_FALSE(first.IsDone());
  // Answering the second request first makes "Second" reach the transport first, yet it carries 1
  // and "First" carries 0. The number is therefore taken before the wait for the user id, not on
  // arrival.
  info->pending[1].SetResult("u");
  info->pending[0].SetResult("u");
  ASSERT_EQ(transport->events.size(), 2u);
  EXPECT_EQ(transport->events[0].dto.Name, "Second");
  EXPECT_EQ(transport->events[0].extras["TVRNX_EventNumberInClient"], 1);
  EXPECT_EQ(transport->events[1].extras["TVRNX_EventNumberInClient"], 0);
  EXPECT_TRUE(first.IsDone() && second.IsDone());
}

// A transport whose connection has dropped.
class DeadTransport : public VevivedivRecorder::Transport {
 public:
  // The error is returned inside a finished task rather than thrown from the call, so it reaches
  // whoever awaits the send.
  game::Task<> Send(std::string, game::AnyEventDto) override {
    return game::Task<>::FromException(
        std::make_exception_ptr(std::runtime_error("the connection is not active")));
  }
};

TEST_F(FacadeTest, AFailedSendEndsItsTaskWithTheErrorAndTheCallerGoesOn) {
  engine::Registry::Reset();
  auto events = std::make_shared<game::NetworkEventsServiceImpl>(std::make_shared<DeadTransport>());
  game::DI::Set<game::UProcessEventRegistration>(std::make_shared<game::UProcessEventRegistration>(
      events, std::make_shared<VevivedivRecorder::InfoProvider>()));
  Vevivediv::IsRunning = Vevivediv::IsConnected = true;
  auto lost = Vevivediv::SendCustomEvent("Lost", VevivedivMap::object());
  EXPECT_TRUE(lost.IsFaulted());
  auto next = Vevivediv::SendCustomEvent("Next", VevivedivMap::object());
  EXPECT_TRUE(next.IsFaulted()) << "tried again on the same dead connection";

  // Running without any event path (no registration in the locator) fails the
  // same way, without throwing at the caller.
  engine::Registry::Reset();
  // With the flags up the send passes both checks and meets the missing registration; with them
  // down it would end as a plain drop, which is not faulted.
  Vevivediv::IsRunning = Vevivediv::IsConnected = true;
  EXPECT_TRUE(Vevivediv::SendGameplayEvent("Nowhere").IsFaulted());
}

TEST_F(FacadeTest, TheRegistryResetStopsTheSdkAndEmptiesItsLocatorAndConsole) {
  // Raised by hand so that the reset has something to clear; a flag that was false all along would
  // prove nothing.
  Vevivediv::IsExceptionOccuredInInit = true;
  Vevivediv::SendGameplayEvent("Counted");
  VevivedivConsole::WriteLine("line");
  engine::Registry::Reset();
  // The flags are joined with "or", so a single one left standing fails the check.
  EXPECT_FALSE(Vevivediv::IsRunning || Vevivediv::IsConnected || Vevivediv::IsAuthenticated ||
               Vevivediv::IsAllowedToRunByConfiguration || Vevivediv::IsInitComplete ||
               Vevivediv::IsExceptionOccuredInInit);
  EXPECT_FALSE(game::DI::Has<game::UProcessEventRegistration>());
  EXPECT_TRUE(VevivedivConsole::Lines().empty());
  // A new path numbers from 0 again, as the next run of the app does.
  VevivedivRecorder again;
  // "Counted" used up 0 on the old path, so a counter that survived the reset would give 1 here.
  Vevivediv::SendGameplayEvent("Again");
  EXPECT_EQ(again.Events().at(0).extras["TVRNX_EventNumberInClient"], 0);
}

TEST_F(FacadeTest, TheLocatorRefusesASecondValueAndKeepsTheFirst) {
  auto first = std::make_shared<VevivedivRecorder::InfoProvider>();
  // Starting from an empty locator makes the next Set the first one for its type, so only the one
  // after it may throw.
  engine::Registry::Reset();
  game::DI::Set<game::IVevivedivInfoProvider>(first);
  EXPECT_THROW(game::DI::Set<game::IVevivedivInfoProvider>(
                   std::make_shared<VevivedivRecorder::InfoProvider>()),
               std::logic_error);
  EXPECT_EQ(game::DI::Get<game::IVevivedivInfoProvider>(), first);
  // Asking for a type that was not set throws instead of returning a null pointer.
  EXPECT_THROW(game::DI::Get<game::INetworkEventsService>(), std::out_of_range);
}

}  // namespace

// The click-rate and frame-rate gatherers, read as the facade sent their reports.

#include "game/analytics/Integration/ClickRateDataGatherer.h"
#include "game/analytics/Integration/FrameRateDataGatherer.h"
#include "tests/game/core/hub/HubFixture.h"

namespace hubtest {
namespace {

using game::FrameRateDataGatherer;
using game::VevivedivMap;

class FrameRateTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    StartHub(true, true);
    gatherer = engine().CreateGameObject("Gatherers")->AddComponent<FrameRateDataGatherer>();
    gatherer->windows = &windows;
    gatherer->SetEnabled(false);  // the test drives it frame by frame
    sdk->Clear();
  }
  // `seconds` of frames at `fps`.
  void Frames(double seconds, int fps) {
    const int count = static_cast<int>(seconds * fps + 0.5);
    for (int i = 0; i < count; ++i) gatherer->Tick(1.0f / static_cast<float>(fps));
  }
  std::vector<VevivedivMap> Reports() const {
    std::vector<VevivedivMap> bodies;
    for (const auto& event : sdk->Named("FrameRate")) bodies.push_back(event.body["Body"]);
    return bodies;
  }

  game::IVevivedivManager::FrameRateDataGatherer windows;
  FrameRateDataGatherer* gatherer = nullptr;
};

TEST_F(FrameRateTest, AMinuteAtThirtyFramesASecondGivesAboutSixtyValuesNearThirty) {
  dm->SetCityLevel(0);
  Frames(60.5, 30);  // the sixtieth second ends a frame or so late in float time
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  const VevivedivMap& body = reports[0];
  EXPECT_EQ(body["When"], "FirstSeconds");
  EXPECT_EQ(body["City"], 0);
  ASSERT_GE(body["Frames"].size(), 58u);
  ASSERT_LE(body["Frames"].size(), 60u);
  for (const auto& frames : body["Frames"]) {
    EXPECT_GE(frames.get<float>(), 29.f);
    EXPECT_LE(frames.get<float>(), 31.f);
  }
  EXPECT_EQ(sdk->Named("FrameRate")[0].dto.EventType, int(game::EVevivedivEventTypes::TECHNICAL));
  EXPECT_EQ(gatherer->firstSecondsSubmissions(), 1);
}

TEST_F(FrameRateTest, OpeningTheBuildViewSendsTheStartWindowAtOnceThenGathersUnderBuild) {
  Frames(10.5, 30);
  EXPECT_TRUE(Reports().empty());
  windows.IsInBuildOfCity1 = true;
  gatherer->Tick(1.0f / 30);
  auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["When"], "FirstSeconds");
  EXPECT_EQ(reports[0]["Frames"].size(), 10u);
  EXPECT_EQ(gatherer->currentState(), FrameRateDataGatherer::FrameRateState::Build);
  Frames(60.5, 30);
  reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1]["When"], "Build");
  // The board window outranks the others and is named after its own state.
  Frames(2.5, 30);
  windows.IsInBoardOfCity2 = true;
  Frames(1, 30);
  reports = Reports();
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[2]["When"], "Build") << "the seconds gathered before the switch";
  EXPECT_EQ(gatherer->currentState(), FrameRateDataGatherer::FrameRateState::Board);
}

TEST_F(FrameRateTest, NothingIsSentWithNoWindowOpenOrAnEmptyBuffer) {
  // A report due before one full second was gathered sends nothing.
  gatherer->m_FrameRateSubmittionIntervalInSeconds = 0.5f;
  Frames(0.6, 30);
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(gatherer->firstSecondsSubmissions(), 0) << "an empty report is not counted";

  // The start window closes after its reports; with no window open the
  // seconds gathered are dropped and nothing is ever sent.
  gatherer->m_FrameRateSubmittionIntervalInSeconds = 60;
  gatherer->m_First60SecondsSubmissionLimit = 1;
  Frames(65, 30);
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_FALSE(gatherer->IsInFirst60Seconds);
  Frames(300, 30);
  EXPECT_EQ(Reports().size(), 1u);
  EXPECT_TRUE(gatherer->buffer().empty());
}

TEST_F(FrameRateTest, TheSecondCityBoardWindowClosesAfterItsReportsAndStaysClosed) {
  gatherer->m_First60SecondsSubmissionLimit = 0;
  gatherer->IsInFirst60Seconds = false;
  gatherer->m_SecondCityBoardSubmissionLimit = 2;
  dm->SetCityLevel(1);
  windows.IsInBoardOfCity2 = true;
  Frames(125, 30);
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0]["When"], "Board");
  EXPECT_EQ(reports[0]["City"], 1);
  EXPECT_FALSE(windows.IsInBoardOfCity2);
  // The hub sets the flag again: its counter was never reset, so it closes at once.
  windows.IsInBoardOfCity2 = true;
  Frames(61, 30);
  EXPECT_EQ(Reports().size(), 2u);
  EXPECT_FALSE(windows.IsInBoardOfCity2);
}

class ClickRateTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    StartHub(true, true);
    gatherer = engine().CreateGameObject("Gatherers")->AddComponent<game::ClickRateDataGatherer>();
    gatherer->SetEnabled(false);
    sdk->Clear();
  }
  game::ClickRateDataGatherer* gatherer = nullptr;
};

TEST_F(ClickRateTest, TwoSecondsOfTouchAtSixtyFramesAddAboutOneHundredTwenty) {
  for (int i = 0; i < 60 * 10; ++i) gatherer->Tick(1.0f / 60, false);
  for (int i = 0; i < 60 * 2; ++i) gatherer->Tick(1.0f / 60, true);
  EXPECT_EQ(sdk->Count("TouchCount"), 0);
  for (int i = 0; i < 60 * 49; ++i) gatherer->Tick(1.0f / 60, false);
  ASSERT_EQ(sdk->Count("TouchCount"), 1);
  const VevivedivMap body = sdk->Body("TouchCount");
  EXPECT_EQ(body["Type"], "TouchCount");
  EXPECT_EQ(body["Body"]["TouchesCount"], 120);
  EXPECT_NEAR(body["Body"]["Duration"].get<float>(), 60.f, 0.1f);
  EXPECT_EQ(gatherer->clicksCount(), 0) << "the count starts again after a report";
  EXPECT_TRUE(LogContains("[Vevivediv]: Submitting gathered click rate data: 120"));
}

}  // namespace
}  // namespace hubtest

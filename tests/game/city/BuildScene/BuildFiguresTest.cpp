/*
 * Runs building crews and walking figures on the engine alone, without starting the game. The
 * fixture makes a crew as a parent with its figures as children, and a walker that stays inactive
 * until its path and speed are set, so it never begins with half its settings. The tests then let
 * time pass and compare what is shown, or where a figure stands, with times worked out from speeds
 * and pauses.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/city/BuildScene/BuildersScript.h"
#include "game/city/BuildScene/CharacterMovementController.h"
#include "tests/support/EngineFixture.h"

namespace {

using game::BuildersScript;
using game::CharacterMovementController;
using Mode = CharacterMovementController::MoveMode;

class BuildFiguresTest : public testsupport::EngineFixture {
 protected:
  BuildersScript* Crew(int figures) {
    engine::GameObject* crew = engine().CreateGameObject("Builders");
    auto* script = crew->AddComponent<BuildersScript>();
    for (int i = 0; i < figures; ++i) {
      engine::GameObject* figure =
          engine().CreateGameObject("Builder" + std::to_string(i), &crew->transform());
      script->Characters.push_back(figure);
    }
    Frame();
    return script;
  }
  // Counts each figure's own flag, so the result does not depend on whether the crew object itself
  // is active.
  static int Shown(const BuildersScript& crew) {
    int n = 0;
    for (auto* f : crew.Characters) n += f->activeSelf() ? 1 : 0;
    return n;
  }
  // `stopAtSecond` is how long the walker pauses at the second waypoint, not a moment in time.
  // With 0, or a path of one point, there is no stop.
  CharacterMovementController* Walker(std::vector<engine::Vector3> path, float stopAtSecond = 0) {
    engine::GameObject* object = engine().CreateGameObject("Walker");
    object->SetActive(false);
    auto* walker = object->AddComponent<CharacterMovementController>();
    walker->moveMode = Mode::Waypoints;
    walker->moveSpeed = 1;
    for (auto p : path) walker->AddWaypoint(p);
    if (stopAtSecond > 0 && path.size() > 1) {
      (*walker->waypoints)[1].hasStop = true;
      (*walker->waypoints)[1].stopDuration = stopAtSecond;
    }
    object->SetActive(true);
    return walker;
  }
};

TEST_F(BuildFiguresTest, ACrewShowsFigureByFigureInANewOrderAndStartsOverWhenAskedAgain) {
  BuildersScript* crew = Crew(6);
  const std::vector<engine::GameObject*> sceneOrder = crew->Characters;
  crew->CrewWork();
  EXPECT_EQ(Shown(*crew), 1) << "the first figure at once";
  RunFor(0.01);
  EXPECT_LE(Shown(*crew), 1) << "the next not before 0.02 s";
  // Allows up to 0.05 s for each of the six figures, plus a small margin: 0.32 s.
  RunFor(6 * 0.05 + 0.02);
  EXPECT_EQ(Shown(*crew), 6);
  EXPECT_NE(crew->Characters, sceneOrder) << "shuffled (this seed)";

  // Asked again midway: all hidden, then one by one again.
  RunFor(0.2);
  crew->CrewWork();
  EXPECT_EQ(Shown(*crew), 1);
  RunFor(0.06);
  // With gaps of 0.02 to 0.05 s, 0.06 s adds one figure at the slowest and three at the quickest,
  // so 2 to 4 are shown.
  EXPECT_GE(Shown(*crew), 2);
  EXPECT_LE(Shown(*crew), 4);

  // The shuffle is Fisher-Yates from the end: a permutation of the array.
  std::vector<engine::GameObject*> shuffled = sceneOrder;
  BuildersScript::Shuffle(shuffled, 99);
  // Sorting both copies removes the order, so they are equal only if no figure was lost or
  // doubled.
  std::vector<engine::GameObject*> a = shuffled, b = sceneOrder;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b);
}

TEST_F(BuildFiguresTest, CrewsOfNoneOrOneFigure) {
  BuildersScript* none = Crew(0);
  none->CrewWork();
  RunFor(0.2);
  EXPECT_TRUE(none->Characters.empty());
  BuildersScript* one = Crew(1);
  // Hidden first, so that the one figure shown afterwards is the work of CrewWork.
  one->Characters[0]->SetActive(false);
  one->CrewWork();
  EXPECT_EQ(Shown(*one), 1);
  std::vector<engine::GameObject*> single = one->Characters;
  BuildersScript::Shuffle(single, 5);
  EXPECT_EQ(single, one->Characters);
}

TEST_F(BuildFiguresTest, ARandomTargetCloseByEndsTheWalkAtOnceAndTheFigureRests) {
  engine::GameObject* object = engine().CreateGameObject("Wanderer");
  object->SetActive(false);
  auto* walker = object->AddComponent<CharacterMovementController>();
  walker->areaCenter = {1, 0, 1};
  walker->areaSize = {0.04f, 0, 0.04f};  // every target within 0.05 of the centre
  // Equal limits fix the rest at 2 s, which the timings below rely on.
  walker->idleTimeMin = walker->idleTimeMax = 2;
  object->transform().localPosition = {1, 0, 1};
  object->SetActive(true);
  Frame();
  EXPECT_EQ(object->transform().localPosition, (engine::Vector3{1, 0, 1})) << "no step taken";
  // A target farther away is walked to, turning towards it smoothly.
  walker->areaCenter = {4, 0, 1};
  // An area of no size leaves its centre as the only possible target.
  walker->areaSize = {0, 0, 0};
  walker->moveSpeed = 2;
  RunFor(1.9);
  EXPECT_EQ(object->transform().localPosition, (engine::Vector3{1, 0, 1})) << "still resting";
  // Passes the end of the 2 s rest, at about 2.1 s in all, so the figure has just set off.
  RunFor(0.2);
  const float x = object->transform().localPosition.x;
  EXPECT_GT(x, 1);
  EXPECT_LT(x, 4);
  // Three units at speed 2 take 1.5 s, and the next rest lasts 2 s, so the figure is standing at x
  // = 4 when it is checked.
  RunFor(2);
  EXPECT_NEAR(object->transform().localPosition.x, 4, 0.05f);
  // Facing +x after the half turn: 270 degrees, reached by blending.
  EXPECT_NEAR(walker->yaw, 270, 1);
}

TEST_F(BuildFiguresTest, APathOfOneWaypointPlacesTheFigureThereForGood) {
  CharacterMovementController* walker = Walker({{3, 0, 4}});
  RunFor(3);
  EXPECT_EQ(walker->transform().localPosition, (engine::Vector3{3, 0, 4}));
  // Out-of-range placements do nothing.
  walker->MoveToWaypointInstant(1);
  walker->MoveToWaypointInstant(-1);
  EXPECT_EQ(walker->transform().localPosition, (engine::Vector3{3, 0, 4}));
}

TEST_F(BuildFiguresTest, ALapWalksAToBToCJumpsBackToAAndStopsAtBEachLap) {
  // A (0,0,0) -> B (2,0,0) with a 2 s stop -> C (2,0,2), at 1 unit a second.
  CharacterMovementController* walker = Walker({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}}, 2);
  const auto at = [&] { return walker->transform().localPosition; };
  // Time adds up over the runs: B is reached at 2 s and left at 4 s, so the checks at 2.1 s and
  // 3.8 s both find the walker there, and the one at 5.1 s finds it about 1.1 units towards C.
  RunFor(1);
  EXPECT_NEAR(at().x, 1, 0.05f);
  RunFor(1.1);
  EXPECT_NEAR(at().x, 2, 0.05f);
  RunFor(1.7);
  EXPECT_NEAR(at().z, 0, 0.01f) << "stopped at B";
  RunFor(1.3);  // the stop ends at 4.0, then one unit towards C
  EXPECT_GT(at().z, 0.5f);
  RunFor(1.5);
  // C reached at about 6 s: back on A at once, walking to B again.
  EXPECT_EQ(walker->currentIndex, 1);
  EXPECT_LT(at().x, 1.0f);
  EXPECT_NEAR(at().z, 0, 1e-4f) << "jumped to A, not walked";
  // Now about 8.8 s: the second lap began at about 6 s and reached B at about 8 s, so the stop
  // lasts until about 10 s and still holds at the last check, at 9.8 s.
  RunFor(2.2);
  EXPECT_NEAR(at().x, 2, 0.05f);
  RunFor(1);
  EXPECT_NEAR(at().z, 0, 0.01f) << "the stop at B again";
}

}  // namespace

/*
 * Checks the figures that walk about in the middle of the board: their wandering, their reaction
 * to a tap or a won raid, and the pictures drawn for them. A figure moves in board coordinates
 * while a separate look component draws it on the canvas, so taps are aimed at the picture and
 * results are read from the figure. Time moves only through the engine's frames, and the waits are
 * chosen to fall just before or just after a limit. The last test builds a figure of its own to
 * cover missing clips and a missing animator.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/RectTransform.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/BoardCharacters/BoardCharacterLook.h"
#include "game/board/BoardCharacters/CharacterReaction.h"
#include "game/board/BoardCharacters/CharacterReactionManager.h"
#include "game/board/UI/BoardView.h"
#include "game/core/Features/Board/ICharacterReactionManager.h"
#include "tests/game/board/BoardTestFixture.h"

namespace {

using game::CharacterReaction;

class BoardCharactersTest : public boardtest::BoardTest {
 protected:
  // The board hands out an interface; the cast reaches the concrete manager and its list of
  // figures, and gives null if another implementation is installed.
  game::CharacterReactionManager* Figures() {
    return dynamic_cast<game::CharacterReactionManager*>(world().board().CharacterReactions());
  }
  // A press and release on a canvas point.
  void Tap(engine::Vector2 at) {
    // Press and release are both queued before a single frame, so the tap is complete within that
    // frame and the figure cannot walk away in between.
    for (auto type : {engine::InputEventType::PointerDown, engine::InputEventType::PointerUp}) {
      engine::InputEvent e;
      e.type = type;
      e.x = at.x;
      e.y = at.y;
      world().engine().input().Push(e);
    }
    world().engine().Frame();
  }
  // Where a figure's picture is on the canvas now.
  engine::Vector2 PictureOf(const CharacterReaction& figure) {
    // Matches by identity of the figure, since several looks exist at once.
    for (auto* look : world().engine().FindObjectsOfType<game::BoardCharacterLook>())
      if (look->figure.Get() == &figure) return look->body->position();
    ADD_FAILURE() << "no picture for " << figure.gameObject().name();
    return {};
  }
};

TEST_F(BoardCharactersTest, FiguresWanderInTheirAreasAndTheirPicturesFollowThem) {
  auto& w = Start({.withPointer = true});
  game::CharacterReactionManager* figures = Figures();
  ASSERT_NE(figures, nullptr);
  ASSERT_EQ(figures->middleBoardCharacters.size(), 3u);
  std::vector<engine::Vector3> starts;
  // Positions are copied, because the transforms change while the figures walk.
  for (auto* f : figures->middleBoardCharacters) starts.push_back(f->transform().localPosition);
  w.engine().RunFor(30);
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const CharacterReaction& f = *figures->middleBoardCharacters[i];
    const engine::Vector3 at = f.transform().localPosition;
    EXPECT_NE(at, starts[i]) << f.gameObject().name() << " walked";
    EXPECT_GE(at.x, f.areaMin.x - 1e-4f);
    EXPECT_LE(at.x, f.areaMax.x + 1e-4f);
    // The area is two-dimensional: its y bounds the figure's z. The small tolerance covers float
    // rounding.
    EXPECT_GE(at.z, f.areaMin.y - 1e-4f);
    EXPECT_LE(at.z, f.areaMax.y + 1e-4f);
    EXPECT_EQ(at.y, starts[i].y) << "the height is kept";
    const engine::Vector2 picture = PictureOf(f);
    // One board unit is 100 canvas units, and z runs against canvas y: a figure at x 1.5, z 2 is
    // drawn 150 right of the centre with 200 taken from its y.
    const engine::Vector2 expected{game::BoardView::kBoardCentre.x + at.x * 100,
                                   game::BoardView::kBoardCentre.y - at.z * 100};
    // Drawn at its own, lower frame rate: at most one of its steps behind.
    const double step = f.moveSpeed * 100 / game::BoardCharacterLook::kWalkFrameRate + 1;
    // The tolerance is one drawing step plus 1 unit for rounding: a speed of 0.5 at 10 pictures a
    // second would allow 0.5 * 100 / 10 + 1 = 6.
    EXPECT_NEAR(picture.x, expected.x, step);
    EXPECT_NEAR(picture.y, expected.y, step);
  }
}

TEST_F(BoardCharactersTest, ATapMakesAFigureReactOnceAndATapWhileItReactsSendsNothing) {
  auto& w = Start({.withPointer = true});
  CharacterReaction& figure = *Figures()->middleBoardCharacters[0];
  w.engine().RunFor(0.5);
  Tap(PictureOf(figure));
  ASSERT_TRUE(figure.isReactioning);
  EXPECT_FLOAT_EQ(figure.yaw, CharacterReaction::kReactionYaw);
  const auto taps = w.sdk().Named(CharacterReaction::kTapEvent);
  ASSERT_EQ(taps.size(), 1u);
  const game::VevivedivMap body = w.sdk().Body(CharacterReaction::kTapEvent);
  EXPECT_EQ(body["Character"], "BoardCharacter1");
  // Either reaction may be picked, so the test accepts both and derives the expected animator
  // state from the one reported.
  const std::string animation = body["Animation"].get<std::string>();
  EXPECT_TRUE(animation == "Clap" || animation == "Jump") << animation;
  const std::string state = animation == "Clap" ? "clap" : "jump";
  EXPECT_EQ(figure.animator->GetCurrentStateInfo().name, state);

  // Tapped again while it claps or jumps: nothing, and no event.
  const engine::Vector3 at = figure.transform().localPosition;
  w.engine().RunFor(0.2);
  // Aimed at the picture's present place, so the tap does reach the figure and is ignored because
  // it is busy.
  Tap(PictureOf(figure));
  EXPECT_EQ(w.sdk().Count(CharacterReaction::kTapEvent), 1);
  EXPECT_EQ(figure.transform().localPosition, at) << "it stands while it reacts";

  // Once its clip has played it walks again.
  w.engine().RunFor(figure.GetAnimationLength(state) + 0.1);
  // Counted from the first tap, 0.2 seconds plus the clip's length plus 0.1 have passed, so the
  // reaction must be over.
  EXPECT_FALSE(figure.isReactioning);
  EXPECT_TRUE(figure.walkingRoutine.IsRunning());
  const std::string after = figure.animator->GetCurrentStateInfo().name;
  EXPECT_TRUE(after == "walk" || after == "idle") << after;
}

TEST_F(BoardCharactersTest, ARaidWonMakesEveryFigureReactAMomentLaterWithoutEvents) {
  auto& w = Start({.withPointer = true});
  game::CharacterReactionManager* figures = Figures();
  w.engine().RunFor(0.5);
  // One figure already reacting carries on with its own reaction.
  CharacterReaction& busy = *figures->middleBoardCharacters[2];
  // Started without a tap; the count at the end shows that this sends no tap event either.
  busy.ReAct(false);
  w.engine().RunFor(0.3);
  w.board().CharacterReactions()->DoReaction();
  w.engine().RunFor(0.6);
  EXPECT_FALSE(figures->middleBoardCharacters[0]->isReactioning) << "not before 0.7 s";
  // Brings the time since DoReaction to 0.6 + 0.15 = 0.75 seconds, just past the 0.7 second delay.
  w.engine().RunFor(0.15);
  for (auto* f : figures->middleBoardCharacters) EXPECT_TRUE(f->isReactioning);
  EXPECT_EQ(w.sdk().Count(CharacterReaction::kTapEvent), 0);
}

TEST_F(BoardCharactersTest, AFigureWithoutTheClipReactsForOneSecond) {
  auto& w = Start();
  engine::GameObject* object = w.engine().CreateGameObject("Plain");
  auto* figure = object->AddComponent<CharacterReaction>();
  figure->animator = object->AddComponent<engine::anim::Animator>();
  figure->animator->SetController("Panel");  // no "clap" nor "jump"
  w.engine().Frame();
  // A clip the controller lacks counts as one second, so a reaction without its clip still ends.
  EXPECT_DOUBLE_EQ(figure->GetAnimationLength("clap"), 1);
  EXPECT_DOUBLE_EQ(figure->GetAnimationLength("open"), 0.3) << "a clip it has";
  figure->ReAct(false);
  // 0.95 seconds falls just short of that one second, and the further 0.1 makes 1.05, just past
  // it.
  w.engine().RunFor(0.95);
  EXPECT_TRUE(figure->isReactioning);
  w.engine().RunFor(0.1);
  EXPECT_FALSE(figure->isReactioning);
  // Without an animator at all it is the same.
  figure->animator = nullptr;
  EXPECT_DOUBLE_EQ(figure->GetAnimationLength("jump"), 1);
}

}  // namespace

/*
 * Checks the effects that show a gain or loss in the hub: icons flying to a target, amounts
 * counting up, the XP bar filling, texts over a tile, the large shield and the tumbling dice. The
 * effects run as coroutines or animations on the engine's clock, so a test starts one, advances
 * simulated time and then looks at callbacks, values or scene objects. Static helpers that choose
 * the icon count and the count-up time are checked directly against tables. Several tests read
 * state right after the starting call, so those effects must do their first step before any frame
 * runs.
 */
#include "game/ui/Hub/CurrencyAnimations.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Hub/DiceAnimationForCurrencyManager.h"
#include "game/ui/Hub/TopMenu.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using game::CurrencyAnimations;
using Kind = game::ICurrencyView::ItemKind;

// The canvas starts with two children, the XP image and the target, which is the base for the
// child counts below. The component's references are filled in before its first frame.
class CurrencyAnimationsTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    canvas = &engine::ui::CreateCanvas(engine(), "Hud", 12)->gameObject();
    top = engine().CreateGameObject("TopMenu")->AddComponent<game::TopMenu>();
    top->xpFillImage = engine::ui::CreateImage(canvas, "xpFillImage", engine::Color::White());
    target = engine::ui::CreateUiObject(canvas, "Target", {10, 10});
    engine::ui::PlaceOnCanvas(target, {540, 100});
    animations =
        engine().CreateGameObject("CurrencyAnimations")->AddComponent<CurrencyAnimations>();
    animations->topMenu = top;
    animations->itemsParent = canvas;
    Frame();
  }

  // Runs a count-up and records every value shown, with its time.
  struct Shown {
    double at;
    uint64_t value;
  };
  // The callback writes into a local vector, so the coroutine must be over before this returns.
  // The 3 s therefore have to cover the pause plus the longest count, 2 s.
  std::vector<Shown> CountUp(uint64_t start, uint64_t end) {
    std::vector<Shown> shown;
    const double t0 = engine().clock().time();
    animations->StartCoroutine(animations->UpdateMoneyValue(start, end, [&, t0](uint64_t v) {
      shown.push_back({engine().clock().time() - t0, v});
    }));
    RunFor(3);
    return shown;
  }

  engine::GameObject* canvas = nullptr;
  engine::GameObject* target = nullptr;
  game::TopMenu* top = nullptr;
  CurrencyAnimations* animations = nullptr;
};

TEST_F(CurrencyAnimationsTest, TheNumberOfIconsFollowsTheAmount) {
  // One icon per unit up to 5, still 5 at 10, then ten more for each tenfold amount, rounded up
  // and capped at 25. For example, 55 lies halfway from 10 to 100 and gives 5 + 5 = 10, while 11
  // already gives 6.
  const std::pair<int, int> table[] = {{-3, 0},   {0, 0},     {1, 1},     {5, 5},     {6, 5},
                                       {10, 5},   {11, 6},    {55, 10},   {100, 15},  {101, 16},
                                       {550, 20}, {1000, 25}, {1001, 25}, {90000, 25}};
  for (const auto& [amount, icons] : table)
    EXPECT_EQ(CurrencyAnimations::AmountOfItems(amount), icons) << amount;
}

TEST_F(CurrencyAnimationsTest, ACountUpTakesItsTimeByTheDigitsOfTheChangeAfterAPause) {
  // The size of the change decides, not its direction: up to three digits take 0.5 s, four or five
  // take 1 s, and six take 2 s. So 5000 to 4001 is a change of 999 and takes 0.5 s, and 0 to 1000
  // is the first to take 1 s.
  struct Case {
    uint64_t from, to;
    float seconds;
  } cases[] = {{1000, 1500, 0.5f}, {0, 50000, 1.0f},   {100, 200100, 2.0f},
               {7, 7, 0.5f},       {5000, 4001, 0.5f}, {0, 999, 0.5f},
               {0, 1000, 1.0f},    {0, 99999, 1.0f},   {0, 100000, 2.0f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(CurrencyAnimations::CalculateTranstitionTime(c.from, c.to), c.seconds)
        << c.from << " to " << c.to;

  const double frame = engine().fixedStep();
  // One case for each of the three durations is enough to play in full.
  for (const auto& c : {cases[0], cases[1], cases[2]}) {
    const auto shown = CountUp(c.from, c.to);
    ASSERT_FALSE(shown.empty());
    // Nothing moves during the pause; the first frame shows the start again.
    EXPECT_NEAR(shown.front().at, CurrencyAnimations::kCountUpPause, frame);
    EXPECT_EQ(shown.front().value, c.from);
    // The end value comes exactly, once the change's time has passed.
    EXPECT_EQ(shown.back().value, c.to);
    EXPECT_NEAR(shown.back().at, CurrencyAnimations::kCountUpPause + c.seconds, 2 * frame) << c.to;
    // Neighbouring frames may show the same value, but a rising count must not step back.
    for (std::size_t i = 1; i < shown.size(); ++i) ASSERT_GE(shown[i].value, shown[i - 1].value);
  }
}

TEST_F(CurrencyAnimationsTest, ACountUpOfTheLargestAmountsEndsExactly) {
  // A double cannot hold the top 64-bit value: it rounds to 2^64, which no longer fits in
  // uint64_t. The change of 5,000,000,000 is also too big for 32 bits. The end must still be
  // exact, and no value may wrap round below the start.
  const uint64_t top64 = std::numeric_limits<uint64_t>::max();
  const auto shown = CountUp(top64 - 5'000'000'000ULL, top64);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().value, top64);
  for (const auto& s : shown) EXPECT_GE(s.value, top64 - 5'000'000'000ULL);
}

TEST_F(CurrencyAnimationsTest, TheXpBarRisesInTheSameTimeHoweverSmallTheRise) {
  // The bar goes from 0.05 to 0.1 and then from 0.05 to 0.95, and both must take kXpFillSeconds.
  for (float rise : {0.05f, 0.9f}) {
    top->xpFillImage->fillAmount = 0.05f;
    const double t0 = engine().clock().time();
    auto handle = animations->StartCoroutine(animations->ProgressXpIE(0.05f + rise));
    RunUntil([&] { return !handle.IsRunning(); }, 10);
    EXPECT_NEAR(engine().clock().time() - t0, CurrencyAnimations::kXpFillSeconds,
                2 * engine().fixedStep())
        << rise;
    EXPECT_FLOAT_EQ(top->xpFillImage->fillAmount, 0.05f + rise);
  }
  // A fall sets the bar at once.
  animations->StartCoroutine(animations->ProgressXpIE(0.2f));
  // Read without running a frame, so the coroutine has to set a lower value before it first
  // suspends.
  EXPECT_FLOAT_EQ(top->xpFillImage->fillAmount, 0.2f);
}

TEST_F(CurrencyAnimationsTest, IconsFlyToTheirTargetAndTheFlightEndsAfterTheLastArrives) {
  std::optional<double> endedAt;
  const double t0 = engine().clock().time();
  animations->ItemAnimation(Kind::Dice, 1000, {540, 1500, 0}, &target->transform(), 130, nullptr,
                            [&] { endedAt = engine().clock().time() - t0; });
  EXPECT_EQ(animations->FlyingIcons(), 25);
  EXPECT_EQ(canvas->transform().childCount(), 2 + 25);
  RunFor(1.0);
  // The fastest possible icon needs about 1.09 s, so the flight cannot be over yet.
  EXPECT_FALSE(endedAt);
  RunFor(0.5);
  // Half a curve at 0.4 to 0.46 of it per second: 1.09 to 1.25 s.
  ASSERT_TRUE(endedAt);
  EXPECT_GE(*endedAt, 0.5 / 0.46 - 0.05);
  // The callback waits for the slowest icon, at most 1.25 s; the extra 0.1 s leaves room for frame
  // steps.
  EXPECT_LE(*endedAt, 0.5 / 0.4 + 0.1);
  EXPECT_EQ(animations->FlyingIcons(), 0);
  // The flight count is already zero; the icon objects get one more frame to leave the canvas.
  Frame();
  EXPECT_EQ(canvas->transform().childCount(), 2);
}

TEST_F(CurrencyAnimationsTest, AFlightOfNothingShowsNothingAndRunsNothing) {
  bool ran = false;
  animations->ItemAnimation(Kind::Dice, 0, {0, 0, 0}, &target->transform(), 130, nullptr,
                            [&] { ran = true; });
  RunFor(2);
  // With an amount of zero the end callback is not called either, so a caller must not wait for
  // it.
  EXPECT_FALSE(ran);
  EXPECT_EQ(animations->FlyingIcons(), 0);
}

TEST_F(CurrencyAnimationsTest, AnIconEndsAtItsTarget) {
  engine::GameObject* item = nullptr;
  // A template makes the icon itself under the parent it is given, which lets the test keep hold
  // of the one icon flown for an amount of 1.
  game::ICurrencyView::ItemTemplate keep = [&](engine::Transform* parent) {
    item = engine::ui::CreateUiObject(&parent->gameObject(), "Token", {20, 20});
    return item;
  };
  engine::Vector2 last{};
  animations->ItemAnimation(Kind::TournamentToken, 1, {100, 1500, 0}, &target->transform(), 35,
                            &keep, nullptr);
  ASSERT_NE(item, nullptr);
  // The limit of 200 frames makes a flight that gets stuck fail the checks below instead of
  // hanging the test.
  for (int i = 0; i < 200 && animations->FlyingIcons() > 0; ++i) {
    // Read before the frame runs, because the icon may be gone once it has arrived. The last value
    // is thus from just before the flight ended, hence the tolerance of 1.
    last = item->GetComponent<engine::ui::RectTransform>()->position();
    Frame();
  }
  EXPECT_NEAR(last.x, 540, 1);
  EXPECT_NEAR(last.y, 100, 1);
}

TEST_F(CurrencyAnimationsTest, AmountsOverATileFloatForThreeSeconds) {
  int done = 0;
  animations->EarnMoneyOnTitle(&target->transform(), 1500, 0, [&] { ++done; });
  animations->LoseMoneyOnTitle(&target->transform(), 200, 0, [&] { ++done; });
  // Both callbacks must come between 2.9 and 3.1 s, for the gain and the loss alike.
  RunFor(2.9);
  EXPECT_EQ(done, 0);
  RunFor(0.2);
  EXPECT_EQ(done, 2);
}

TEST_F(CurrencyAnimationsTest, TheLargeShieldFliesToTheMiddleQuicklyAndClosesAway) {
  engine::ui::Image* shield =
      engine::ui::CreateImage(canvas, "LargeShield", engine::Color::White(), {200, 200});
  // Switched off first, so that finding it active below proves that ShieldAnimation showed it.
  shield->gameObject().SetActive(false);
  animations->shieldPrefabFromBoardToMidScreen = &shield->gameObject();
  bool arrived = false;
  animations->ShieldAnimation({300, 1400, 0}, [&] { arrived = true; });
  EXPECT_TRUE(shield->gameObject().activeSelf());
  RunFor(0.35);
  EXPECT_TRUE(arrived);
  // Arriving does not hide the shield; it stays until CloseLargeShield is called.
  EXPECT_TRUE(shield->gameObject().activeSelf());
  animations->CloseLargeShield();
  RunFor(0.5);
  EXPECT_FALSE(shield->gameObject().activeSelf());
}

TEST_F(CurrencyAnimationsTest, ADieTumblesInOneOfItsStatesDrawnAtRandomAndWithoutStatesOnlyWarns) {
  std::map<std::string, int> drawn;
  std::vector<game::DiceAnimationForCurrencyManager*> dice;
  // With an even draw among three states, 30 dice miss one of them about once in 64,000 runs.
  for (int i = 0; i < 30; ++i) {
    engine::GameObject* die = engine::ui::CreateUiObject(canvas, "Die", {40, 40});
    auto* animator = die->AddComponent<engine::anim::Animator>();
    animator->SetController(game::DiceAnimationForCurrencyManager::kController);
    auto* tumble = die->AddComponent<game::DiceAnimationForCurrencyManager>();
    tumble->diceAnimator = animator;
    tumble->animationNames = {"rollForward", "rollBack", "tumble"};
    dice.push_back(tumble);
  }
  // The names and the animator are set before this frame; the state drawn is read only after it.
  Frame();
  for (auto* tumble : dice) {
    EXPECT_EQ(tumble->diceAnimator->GetCurrentStateInfo().name, tumble->playedState());
    ++drawn[tumble->playedState()];
  }
  EXPECT_EQ(drawn.size(), 3u) << "every state comes up, and none outside the list";
  for (const auto& [state, count] : drawn)
    EXPECT_TRUE(state == "rollForward" || state == "rollBack" || state == "tumble") << state;
  // The die turns through its state.
  RunFor(0.3);
  EXPECT_NE(dice.front()->transform().localRotation, 0);

  // This die has an animator without a controller and an empty list of names. It must log a
  // warning, report no state and stay unturned.
  engine::GameObject* bare = engine::ui::CreateUiObject(canvas, "Die", {40, 40});
  auto* none = bare->AddComponent<game::DiceAnimationForCurrencyManager>();
  none->diceAnimator = bare->AddComponent<engine::anim::Animator>();
  Frame();
  EXPECT_TRUE(none->playedState().empty());
  EXPECT_TRUE(LogContains("shows no animation"));
  RunFor(0.3);
  EXPECT_EQ(bare->transform().localRotation, 0);
}

}  // namespace

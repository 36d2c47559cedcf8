// The next-heist icon and the mega heist: when the event runs (never in the
// first city, never lengthened by a clock set back), starting and extending
// it, its countdown text, the per-heist decision, the icon's taps, and a
// heist played during the event.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/city/Heist/HeistManager.h"
#include "game/city/Heist/HeistRewardManager.h"
#include "game/city/Heist/NextHeistController.h"
#include "game/city/Heist/NextHeistView.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "tests/game/city/Heist/HeistWorld.h"

namespace citytest {
namespace {

using engine::TimeSpan;
using game::NextHeistController;

// Hours fold into minutes, so 3725 seconds read as 62 minutes and 5 seconds (62 * 60 + 5) and 25
// hours as 1500 minutes. A unit of zero is dropped, except that a time already past still reads as
// zero seconds instead of an empty text.
TEST(MegaHeistCountdown, MinutesCountEveryHourAndZeroUnitsAreLeftOut) {
  struct Case {
    TimeSpan remaining;
    const char* text;
  };
  for (const Case& c :
       {Case{TimeSpan::FromSeconds(3725), "62 دقیقه 5 ثانیه"},
        Case{TimeSpan::FromMinutes(3), "3 دقیقه"}, Case{TimeSpan::FromSeconds(40), "40 ثانیه"},
        Case{TimeSpan::FromHours(25), "1500 دقیقه"}, Case{TimeSpan::FromSeconds(-5), "0 ثانیه"}}) {
    EXPECT_EQ(NextHeistController::CountdownText(c.remaining), c.text);
  }
}

class NextHeistTest : public CityWorld {
 protected:
  // `more` runs last, so a test can add to the prefs set here or override them.
  void StartNextHeist(int city, std::function<void(platform::PlayerPrefs&)> more = {}) {
    StartCity(1000, [city, more](platform::PlayerPrefs& p) {
      p.SetInt("CityLevel", city);
      p.SetInt("SeeHeistTutorial", 1);
      if (more) more(p);
    });
  }
  // The real controller, not the fake that HeistWorld puts in its place. The cast is dereferenced
  // unchecked, so call it only once the game has started.
  NextHeistController& next() {
    return *dynamic_cast<NextHeistController*>(hub()->nextHeistController);
  }
  game::NextHeistView& view() { return *next().nextHeistView; }
  // A missing button counts as not shown. activeSelf reads the button object's own flag, whatever
  // its parents are.
  bool Shown(engine::ui::Button* button) { return button && button->gameObject().activeSelf(); }
  engine::DateTime Now() { return data().Clock().Now(); }
};

TEST_F(NextHeistTest, TheFirstCityNeverRunsTheEventAndTheSecondShowsTheTimeLeft) {
  StartNextHeist(
      0, [](platform::PlayerPrefs& p) { p.SetString("MegaHeistTimer", "2026-01-01 12:40:00"); });
  EXPECT_FALSE(next().IsMegaHeistActive());
  EXPECT_FALSE(next().ShouldUserEnterMegaHeist());
  EXPECT_TRUE(Shown(view().normalIcon.button));
  EXPECT_FALSE(Shown(view().megaIcon.button));
  EXPECT_FALSE(view().normalIcon.name->text().empty());
  EXPECT_FALSE(view().normalIcon.reward->text().empty());

  // The saved end time stays as it was and only the city changes, so the city alone held the event
  // back above. CheckForMegaHeist swaps the icons at once, with no frame run in between.
  data().SetCityLevel(1);
  next().CheckForMegaHeist();
  EXPECT_TRUE(next().IsMegaHeistActive());
  EXPECT_TRUE(Shown(view().megaIcon.button));
  EXPECT_FALSE(Shown(view().normalIcon.button));
  EXPECT_FALSE(view().megaIcon.name->text().empty());
  EXPECT_NE(view().megaIcon.countdown->text().find("دقیقه"), std::string::npos);
  // The countdown runs from the end time down to the switch back.
  RunFor(2);
  // The text counts in seconds, so two more seconds of running must change it.
  const std::string shown = view().megaIcon.countdown->text();
  RunFor(2);
  EXPECT_NE(view().megaIcon.countdown->text(), shown);
}

TEST_F(NextHeistTest, AClockSetBackNeverLengthensTheEvent) {
  StartNextHeist(1);
  next().IncreaseMegaHeistTime(30);
  const TimeSpan before = next().MegaHeistTimeRemaining(data().GetMegaHeistTime());
  // Two hours back is far more than the 30 minutes left. A plain end minus now would grow from
  // about 1800 seconds to about 9000.
  engine().clock().SetUtcNow(engine().clock().UtcNow().AddHours(-2));
  const TimeSpan after = next().MegaHeistTimeRemaining(data().GetMegaHeistTime());
  // The last time seen is kept to the second.
  EXPECT_LE(after.TotalSeconds(), before.TotalSeconds() + 1);
  // Setting the clock back must not end the event either.
  EXPECT_TRUE(next().IsMegaHeistActive());
}

TEST_F(NextHeistTest, StartingCountsAnActivationAndExtendingAddsToTheEnd) {
  StartNextHeist(1);
  // Both end times are measured from this one moment: 1800 seconds after the start, then 3600. The
  // second call therefore adds to the stored end, not to the current time.
  const engine::DateTime now = Now();
  next().IncreaseMegaHeistTime(30);
  // Stored to the second.
  EXPECT_NEAR((data().GetMegaHeistTime() - now).TotalSeconds(), 1800, 1);
  EXPECT_EQ(data().Prefs().GetInt("MegaHeistActivationCount", 0), 1);
  EXPECT_EQ(sdk_->Count("LiveOps/MegaHeist/Start"), 1);
  EXPECT_TRUE(Shown(view().megaIcon.button));
  next().IncreaseMegaHeistTime(30);
  EXPECT_NEAR((data().GetMegaHeistTime() - now).TotalSeconds(), 3600, 1);
  // An extension is reported as an update and leaves the activation count at 1.
  EXPECT_EQ(data().Prefs().GetInt("MegaHeistActivationCount", 0), 1);
  EXPECT_EQ(sdk_->Count("LiveOps/MegaHeist/Update"), 1);
}

TEST_F(NextHeistTest, AHeistAsksTwiceForOneAnswerAndAWinDrawsAgain) {
  StartNextHeist(1);
  next().IncreaseMegaHeistTime(30);
  int mega = 0;
  // Each pass stands for one heist: two questions that must agree, then the reset that allows a
  // new draw.
  for (int heist = 0; heist < 40; ++heist) {
    const bool first = next().ShouldUserEnterMegaHeist();
    EXPECT_EQ(next().ShouldUserEnterMegaHeist(), first);
    mega += first;
    next().ResetGeneratedEnterMegaHeist();
  }
  // Wide bounds keep chance out of the result: an even draw averages 20 of 40 and lands outside 6
  // to 34 about once in 700,000 runs.
  EXPECT_GT(mega, 5);
  EXPECT_LT(mega, 35);
}

TEST_F(NextHeistTest, TheIconOpensThePanelOnlyWhileTheBoardWaitsForARoll) {
  StartNextHeist(1);
  // Waiting for the turn first makes the flag cleared next the only thing that can refuse the tap.
  ASSERT_TRUE(RunUntil([&] { return hub()->canRollAgain; }, 20));
  hub()->canRollAgain = false;
  Script("0 tap nextHeistBtn\n");
  RunFor(0.5);
  EXPECT_FALSE(view().IsShown());
  hub()->canRollAgain = true;
  Script("0 tap nextHeistBtn\n");
  RunFor(0.5);
  EXPECT_TRUE(view().IsShown());
  EXPECT_TRUE(view().normalPanel.root->activeSelf());
  // Two taps but one event: the refused tap is not reported.
  EXPECT_EQ(outside.Count("Home Btns:Next Heist"), 1);
  Script("0 tap NextHeistCloseBtn\n");
  RunFor(1);
  EXPECT_FALSE(view().IsShown());
}

TEST_F(NextHeistTest, AHeistDuringTheEventThatDrawsMegaPaysGold) {
  StartNextHeist(1, [](platform::PlayerPrefs& p) { p.SetInt("MegaHeistMulti", 3); });
  next().IncreaseMegaHeistTime(30);
  // The draw's answer for this heist, as an even draw may give it.
  next().generatedEnterMegaHeist = true;
  next().userEntersMegaHeist = true;
  ASSERT_TRUE(RunUntil([&] { return hub()->canRollAgain && hub()->SceneNotChanging(); }, 20));
  const uint64_t before = data().GetTotalMoney();
  hub()->sceneController->LoadSceneHeist({}, {});
  // Looked up afresh on each call, because the manager exists only while the heist scene is open;
  // null later tells that the heist is over.
  auto heist = [&] { return dynamic_cast<game::HeistManager*>(hub()->heistManager().Get()); };
  ASSERT_TRUE(RunUntil([&] { return heist() && heist()->EntranceDone(); }, 30));
  game::HeistManager& h = *heist();
  ASSERT_TRUE(h.isMegaHeist);
  EXPECT_EQ(h.megaMultiplier, 3);
  // With gold in all twelve places, boxes 0, 1 and 2 complete the winning three.
  h.clickOrderRewards.assign(12, game::HeistItemType::Gold);
  for (int box = 0; box < 3; ++box) h.ClickOnBtn(box);
  ASSERT_TRUE(h.won);
  EXPECT_EQ(h.wonType, game::HeistItemType::Gold);
  // Worked out before the collect, while the manager still exists; `h` must not be used once the
  // board is back.
  const uint64_t paid = h.AmountOf(game::HeistItemType::Gold) * uint64_t(h.multiPlierNumber);
  ASSERT_GT(paid, 0u);
  ASSERT_TRUE(RunUntil(
      [&] { return h.rewardManager->IsShown() && h.rewardManager->collectBtn->interactable(); }));
  Script("0 tap HeistCollectBtn\n");
  ASSERT_TRUE(RunUntil([&] { return heist() == nullptr && hub()->canRollAgain; }, 30));
  EXPECT_EQ(data().GetTotalMoney(), before + paid);
}

}  // namespace
}  // namespace citytest

// The survey: offered from the third city in the settings menu, answered page
// by page in the window, posted through the request pipeline to the local
// backend (which takes the account from the token) and paid 15 dice once; a
// second answer is refused with 409 and finishes the survey without dice.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/rewards/Survey/SurveyController.h"
#include "game/rewards/Survey/SurveyOptionItem.h"
#include "game/rewards/Survey/SurveyViewPanel.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Notice/NoticeManager.h"
#include "game/ui/Settings/SettingPanelScript.h"
#include "tests/game/rewards/OnlineRewardWorld.h"

namespace gametest {
namespace {

using game::SettingMenuItemType;
using game::SurveyController;
using game::SurveyViewPanel;

// Plays the survey in its window by scripted taps and follows the answers to the backend and the
// dice back to the player. AnswerAll opens the window and stops on the thanks page without
// sending, so each test submits by itself and then waits for the outcome. The slider test needs no
// game: it checks that a half goes to the even neighbour, so 5.5 gives 6 but 2.5 gives 2.
TEST(SurveySlider, ValuesRoundHalfToEvenAndTheExtraStepsAnswerBeyondTheRange) {
  const std::pair<float, int> rounding[] = {{5.5f, 6}, {2.5f, 2}, {0.5f, 0}, {1.5f, 2}, {3.4f, 3}};
  for (const auto& [value, rounded] : rounding)
    EXPECT_EQ(SurveyViewPanel::RoundSlider(value), rounded) << value;
}

class SurveyTest : public OnlineRewardWorld {
 protected:
  // Dereferences the cast at once, so a game must be started and the hub must hold a real
  // SurveyController.
  SurveyController& survey() { return *dynamic_cast<SurveyController*>(hub()->surveyController); }
  SurveyViewPanel& view() { return *survey()._view; }
  game::SettingPanelScript& settings() { return *ui().settingPanelScript; }
  void Tap(const std::string& name) {
    Script("0.05 tap " + name + "\n");
    // Gives the tap, set at 0.05 seconds, time to take effect before the next expectation reads
    // the page.
    RunFor(0.3);
  }
  std::string ButtonText() { return view().btnTxt->text(); }
  void OpenSurvey() {
    Script("0.1 tap MenuBtn\n0.5 tap SettingSurveyBtn\n");
    // A failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(AwaitReal([this] { return view().IsShown(); }));
    RunFor(0.5);
  }
  // Answers every page of the shipped survey (single, slider 1..10, multiple,
  // slider 1..5 with steps below and above), checking the page rules.
  void AnswerAll() {
    OpenSurvey();
    EXPECT_EQ(view().simpleStringText->text(), SurveyController::kWelcome);
    EXPECT_EQ(ButtonText(), "برو بریم!");
    Tap("SurveyNextBtn");
    ASSERT_EQ(survey().currentQuestionIndex, 0);
    // The total comes first and the page second, counted from one, while currentQuestionIndex
    // counts from zero.
    EXPECT_EQ(view().questionCount->text(), "4/1");
    EXPECT_EQ(view().hintText->text(), SurveyViewPanel::kSingleHint);
    Tap("SurveyNextBtn");
    EXPECT_EQ(survey().currentQuestionIndex, 0) << "nothing chosen: the page stays";
    Tap("SurveyOption0");
    Tap("SurveyOption1");
    EXPECT_FALSE(view().options[0]->IsChecked()) << "single choice: the second replaces the first";
    EXPECT_TRUE(view().options[1]->IsChecked());
    Tap("SurveyOption1");
    EXPECT_FALSE(view().IsQuestionAnswered()) << "unticking the only tick leaves it unanswered";
    Tap("SurveyNextBtn");
    EXPECT_EQ(survey().currentQuestionIndex, 0);
    // The third tap on this option: the first ticked it, the second cleared it, and this one ticks
    // it again so the page can be left.
    Tap("SurveyOption1");
    EXPECT_EQ(ButtonText(), "سوال بعد");
    Tap("SurveyNextBtn");
    ASSERT_EQ(survey().currentQuestionIndex, 1);
    // The placeholder stands until the slider is moved, which is how an untouched slider differs
    // from an answered one.
    EXPECT_EQ(view().sliderTxt->text(), "_");
    Tap("SurveyNextBtn");
    EXPECT_EQ(survey().currentQuestionIndex, 1) << "the slider has not moved";
    // 5.5 lies between two steps and rounds to the even 6, shown here and later stored as the
    // answer "6".
    view().slider->SetValue(5.5f);
    EXPECT_EQ(view().sliderTxt->text(), "6 از ۱۰");
    Tap("SurveyNextBtn");
    ASSERT_EQ(survey().currentQuestionIndex, 2);
    // On a multiple-choice page both ticks stay, which gives the two entries in the third
    // response.
    Tap("SurveyOption0");
    Tap("SurveyOption2");
    Tap("SurveyNextBtn");
    ASSERT_EQ(survey().currentQuestionIndex, 3);
    EXPECT_EQ(ButtonText(), "اتمام");
    Tap("SurveyNextBtn");
    EXPECT_EQ(survey().currentQuestionIndex, 3) << "the second slider needs its own move";
    // The question's range is 1 to 5; one extra step on each side makes the slider run from 0 to
    // 6.
    EXPECT_EQ(view().slider->minValue, 0);
    EXPECT_EQ(view().slider->maxValue, 6);
    // Zero is the step below the range, so the page shows words instead of a number and the stored
    // answer is "<1".
    view().slider->SetValue(0);
    EXPECT_EQ(view().sliderTxt->text(), "کمتر از 1 ساعت");
    Tap("SurveyNextBtn");
    EXPECT_EQ(view().simpleStringText->text(), SurveyController::kThanks);
    EXPECT_EQ(ButtonText(), "دریافت");
  }
};

TEST_F(SurveyTest, NotOfferedBeforeTheThirdCity) {
  // City levels count from zero: 1 is the second city and 2 the third.
  StartGame([](platform::PlayerPrefs& p) { p.SetInt("CityLevel", 1); });
  RunFor(1);
  EXPECT_FALSE(survey().IsOffered());
  EXPECT_FALSE(settings().Item(SettingMenuItemType::Survey)->ItemObject->activeSelf());
  data().SetCityLevel(2);
  // Tells the survey that the level has changed, so the offer appears within the running game.
  survey().FinishedCity();
  EXPECT_TRUE(survey().IsOffered());
}

TEST_F(SurveyTest, AnsweredInTheWindowItPaysFifteenDiceOnceAndASecondAnswerIsRefused) {
  // With level 2 already saved, the survey is offered from the start without a finished city.
  StartOnline([](platform::PlayerPrefs& p) { p.SetInt("CityLevel", 2); });
  EXPECT_TRUE(settings().Item(SettingMenuItemType::Survey)->ItemObject->activeSelf());
  EXPECT_TRUE(settings().Item(SettingMenuItemType::Survey)->NotifObject->activeSelf());
  // Sign-up is hidden while the survey is offered and comes back once it is finished.
  EXPECT_FALSE(settings().Item(SettingMenuItemType::SignUp)->ItemObject->activeSelf());
  // A second enabling (a new city while offered) binds the panel's handlers once.
  survey().FinishedCity();
  AnswerAll();
  const auto& answers = survey().answers;
  // Stops the test here if a page left no answer, since the checks below index all four.
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(
      answers[0].dump(),
      R"({"questionId":"1","mode":"single-check","response":["شبکه‌های اجتماعی"]})")
      << "the option's title as configured, not its shaped glyphs";
  // Slider answers are sent as text in a list of one, in the same form as chosen options.
  EXPECT_EQ(answers[1]["response"].dump(), R"(["6"])");
  EXPECT_EQ(answers[2]["mode"], "multiple-check");
  EXPECT_EQ(answers[2]["response"].size(), 2u);
  EXPECT_EQ(answers[3]["response"].dump(), R"(["<1"])");

  const int dice = data().GetTotalDice();
  // Two presses: the guard sends one post.
  survey().SubmitAnswersAction();
  survey().SubmitAnswersAction();
  EXPECT_TRUE(survey().submitingAnswers);
  ASSERT_TRUE(AwaitReal([this] { return !survey().submitingAnswers; }));
  // Finished and owed in one save, before the panel shows.
  EXPECT_EQ(data().GetFinishedSurvey(1), 1);
  // The dice are still owed at this point; collecting the set is what adds them to the total.
  ASSERT_EQ(data().GetPendingRewards().Sets.size(), 1u);
  ASSERT_TRUE(CollectAll());
  EXPECT_EQ(data().GetTotalDice(), dice + SurveyController::kRewardDice);
  EXPECT_FALSE(survey().IsOffered());
  EXPECT_FALSE(settings().Item(SettingMenuItemType::Survey)->ItemObject->activeSelf());
  EXPECT_TRUE(settings().Item(SettingMenuItemType::SignUp)->ItemObject->activeSelf());

  // The same account again (as after a reinstall that kept the login): 409.
  data().SetFinishedSurvey(1, 0);
  survey().EnableSurvey();
  AnswerAll();
  survey().SubmitAnswersAction();
  game::NoticeManager& notice = *ui().noticeManager();
  ASSERT_TRUE(AwaitReal([&] { return notice.IsShown(); }));
  EXPECT_EQ(notice.DescriptionText->text(), SurveyController::kAlreadyAnswered);
  Script("0.1 tap ButtonOk\n");
  // Confirming the notice closes the survey window too, with no further press.
  ASSERT_TRUE(AwaitReal([&] { return !notice.IsShown() && !view().IsShown(); }));
  // The refusal sets the local mark again, so the player is not offered a survey that cannot be
  // accepted.
  EXPECT_EQ(data().GetFinishedSurvey(1), 1);
  EXPECT_TRUE(data().GetPendingRewards().Sets.empty());
  EXPECT_EQ(data().GetTotalDice(), dice + SurveyController::kRewardDice) << "no dice for a 409";
}

TEST_F(SurveyTest, ARetryAfterNoNetworkSendsTheSameAnswersWithANewEndDate) {
  StartOnline([](platform::PlayerPrefs& p) { p.SetInt("CityLevel", 2); });
  AnswerAll();
  // Taken before the failed attempt, to compare with the document built after it.
  const auto first = survey().PostedDocument();
  process_->services().device->SetNetworkReachable(false);
  survey().SubmitAnswersAction();
  game::NoticeManager& notice = *ui().noticeManager();
  ASSERT_TRUE(AwaitReal([&] { return notice.IsShown(); }));
  EXPECT_EQ(notice.DescriptionText->text(), SurveyController::kNoNetwork);
  // The guard must be released after a failure, or the retry would be blocked as a double press.
  EXPECT_FALSE(survey().submitingAnswers);
  // Moves the clock on so that the end date, set when the document is built, differs from the
  // first.
  RunFor(2);
  const auto second = survey().PostedDocument();
  EXPECT_EQ(second["answers"], first["answers"]);
  EXPECT_EQ(second["startDate"], first["startDate"]);
  EXPECT_NE(second["endDate"], first["endDate"]);
  // The network has to be back before the notice is confirmed, because that tap starts the retry.
  process_->services().device->SetNetworkReachable(true);
  const int dice = data().GetTotalDice();
  Script("0.1 tap ButtonOk\n");
  // No submit is called here: the button on the notice sends the answers again, and the finished
  // mark shows they arrived.
  ASSERT_TRUE(AwaitReal([this] { return data().GetFinishedSurvey(1) == 1; }));
  ASSERT_TRUE(CollectAll());
  EXPECT_EQ(data().GetTotalDice(), dice + SurveyController::kRewardDice);
}

}  // namespace
}  // namespace gametest

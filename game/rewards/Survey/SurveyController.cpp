/*
 * Runs the player survey from its offer in the settings menu to the payment of its dice. Start and
 * FinishedCity decide whether it is offered; opening the view then resets the run, and the view's
 * single button is given a new action on each page. Answers gather in a JSON array as the player
 * moves on, and the thanks page posts them in a coroutine. The reply either pays and closes the
 * survey, closes it without pay, or offers another try with the same answers.
 */
#include "game/rewards/Survey/SurveyController.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Analytics/IVevivedivManager.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Ui/IUiNoticePanel.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/Survey/SurveyViewPanel.h"
#include "game/ui/Notice/NoticeManager.h"
#include "game/ui/Settings/SettingPanelScript.h"
#include "platform/device/DeviceInfo.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {
namespace {

void DesignEvent(const std::string& name) {
  IOutsideAnalytics::Current().NewDesignEvent(name);
}

// Without a notice manager nothing is shown and neither action runs.
void Notice(const char* text, NoticeManager::Action ok, NoticeManager::Action close) {
  if (NoticeManager* notice = IUiNoticePanel::Current().noticeManager())
    notice->SetNoticeInfo(text, NoticeManager::kOkCaption, std::move(ok), std::move(close),
                          NoticeButtonColor::Green);
}

}  // namespace

void SurveyController::Start() {
  DataManager* data = DataManager::Instance();
  const config::SurveyDataSO* so = data ? data->SurveyDataSO : nullptr;
  // Returning here leaves _model null, which is why FinishedCity tests it before offering the
  // survey.
  if (so == nullptr) {
    engine::Log::Error("SurveyDataSO is not initialized.");
    return;
  }
  _model = std::make_unique<SurveyModel>(so);
  // Same threshold as in FinishedCity: city level 1 gets no survey, level 2 does.
  if (_model->FinishedSurvey() || data->GetCityLevel() < 2)
    DisableSurvey();
  else
    EnableSurvey();
}

void SurveyController::FinishedCity() {
  DataManager* data = DataManager::Instance();
  if (_model && data && !_model->FinishedSurvey() && data->GetCityLevel() > 1) EnableSurvey();
}

// Prefers the data manager's clock and falls back to the engine's, so start and end dates come
// from one source while the data manager exists.
engine::DateTime SurveyController::UtcNow() const {
  DataManager* data = DataManager::Instance();
  return data ? data->Clock().UtcNow() : engine().clock().UtcNow();
}

void SurveyController::EnableSurvey() {
  offered_ = true;
  if (settings) {
    if (SettingItemModel* item = settings->Item(SettingMenuItemType::Survey))
      item->ItemObject->SetActive(true);
    // The survey entry takes the place of the sign-up entry; DisableSurvey brings the latter back
    // when it still applies.
    if (SettingItemModel* item = settings->Item(SettingMenuItemType::SignUp))
      item->ItemObject->SetActive(false);
    settings->NotifItemActivation(SettingMenuItemType::Survey, true);
  }
  // Bound once: a later enabling (a new city while offered) adds nothing.
  if (_view && !handlersBound_) {
    handlersBound_ = true;
    // The view's earlier handler is kept and run first, so binding here adds to it instead of
    // replacing it.
    auto open = _view->OnOpen;
    _view->OnOpen = [this, open] {
      if (open) open();
      // The handler stays bound after DisableSurvey, so offered_ is what stops a finished survey
      // from starting again.
      if (offered_) OpenFirstPage();
    };
    auto close = _view->OnClose;
    _view->OnClose = [close] {
      if (close) close();
      Vevivediv::SendNavigationEvent("Close", "SurveyPanel");
    };
  }
}

void SurveyController::DisableSurvey() {
  // Set before the settings check, so the survey is withdrawn even when there is no settings menu
  // to update.
  offered_ = false;
  if (settings == nullptr) return;
  if (SettingItemModel* item = settings->Item(SettingMenuItemType::Survey))
    item->ItemObject->SetActive(false);
  DataManager* data = DataManager::Instance();
  // Sign-up returns only for a player with no phone number stored; with no data manager it is
  // shown as well.
  if (SettingItemModel* item = settings->Item(SettingMenuItemType::SignUp))
    item->ItemObject->SetActive(data == nullptr || data->GetUserPhoneNumber().empty());
  settings->NotifItemActivation(SettingMenuItemType::Survey, false);
}

void SurveyController::OpenFirstPage() {
  // -1 stands for the welcome page: the first NextButton records nothing and moves to question 0.
  // Each opening starts over, dropping answers from an unfinished run.
  currentQuestionIndex = -1;
  answers = nlohmann::ordered_json::array();
  startTime = UtcNow();
  if (_view == nullptr) return;
  if (_view->questionCount) _view->questionCount->SetText("");
  _view->SetupSimplePanel(kWelcome);
  _view->SetupButton("برو بریم!", [this] {
    platform::DeviceInfo* d = device;
    Vevivediv::SendDesignEvent(
        "SurveyParticipation", "Start/" + _model->Version(),
        {{"DeviceUniqueIdentifier", d ? d->DeviceUniqueIdentifier() : std::string()},
         {"ParticipationAppVersion", d ? d->AppVersion() : std::string()}});
    NextButton();
  });
  DesignEvent("SurveyPanel:" + _model->Version() + ":Start");
  Vevivediv::SendNavigationEvent("ViewPlayerChoice", "SurveyPanel");
}

void SurveyController::NextButton() {
  // Also guards the welcome page, so the view has to report a simple page as answered or the
  // survey could not begin.
  if (_view == nullptr || !_model || !_view->IsQuestionAnswered()) return;
  // Must run before the index moves and the view is set up again, because RecordAnswer reads the
  // current question's choices from the view.
  if (currentQuestionIndex >= 0) RecordAnswer();
  ++currentQuestionIndex;
  const int count = _model->QuestionsCount();
  // The last question's button goes to the thanks page by itself, so with the buttons set below
  // this is reached only when the survey has no questions.
  if (currentQuestionIndex >= count) return ShowLastPage();
  const auto& question = _model->At(currentQuestionIndex);
  switch (question.questionType) {
    case QuestionType::Slider:
      _view->SetupSliderPanel(question);
      break;
    case QuestionType::SingleAnswer:
    case QuestionType::MultipleAnswers:
      _view->SetupMultipleOptionsPanel(question.questionType == QuestionType::SingleAnswer,
                                       question.topTitle, question.optionTitles);
      break;
    default:
      engine::Log::Warning("Survey: question ", question.id, " has no page of its kind");
      break;
  }
  // The total comes first: the first of five questions gives "5/1".
  if (_view->questionCount)
    _view->questionCount->SetText(std::to_string(count) + "/" +
                                  std::to_string(currentQuestionIndex + 1));
  // With three questions this is index 2. The button records the answer itself and leaves the
  // index where it is.
  if (currentQuestionIndex == count - 1) {
    _view->SetupButton("اتمام", [this] {
      if (!_view->IsQuestionAnswered()) return;
      RecordAnswer();
      ShowLastPage();
    });
  } else {
    _view->SetupButton("سوال بعد", [this] { NextButton(); });
  }
  // The index sent here counts from 0, so the question shown as number 1 is reported as 0.
  DesignEvent("SurveyPanel:" + _model->Version() +
              ":ViewQuestion:" + std::to_string(currentQuestionIndex));
}

void SurveyController::RecordAnswer() {
  if (!_model || currentQuestionIndex < 0 || currentQuestionIndex >= _model->QuestionsCount())
    return;
  const auto& question = _model->At(currentQuestionIndex);
  nlohmann::ordered_json answer;
  switch (question.questionType) {
    case QuestionType::SingleAnswer:
    case QuestionType::MultipleAnswers:
      answer = {{"questionId", _model->QuestionID(currentQuestionIndex)},
                {"mode", question.questionType == QuestionType::SingleAnswer ? "single-check"
                                                                             : "multiple-check"},
                {"response", _view->CheckedTitles()}};
      break;
    case QuestionType::Slider:
      // The inner braces make the response a JSON array holding the one slider value.
      answer = {{"questionId", _model->QuestionID(currentQuestionIndex)},
                {"mode", "slider"},
                {"response", {_view->SliderResponse()}}};
      break;
    default:
      // A question of another kind adds no entry, so answers are matched by questionId and not by
      // position.
      return;
  }
  answers.push_back(std::move(answer));
}

void SurveyController::ShowLastPage() {
  if (_view == nullptr) return;
  if (_view->questionCount) _view->questionCount->SetText("");
  _view->SetupSimplePanel(kThanks);
  _view->SetupButton("دریافت", [this] { SubmitAnswersAction(); });
}

void SurveyController::SubmitAnswersAction() {
  // A second tap while a post is under way does nothing.
  if (submitingAnswers) return;
  StartCoroutine(post_, SendAnswersToServer());
}

// Built afresh for each attempt: a retry keeps the start date and answers but carries a later end
// date. A missing analytics id is sent as the word "empty".
nlohmann::ordered_json SurveyController::PostedDocument() const {
  std::string analyticsId;
  if (IVevivedivManager* manager = IVevivedivManager::Instance())
    analyticsId = manager->GetUserId();
  return {{"clientAppVersion", device ? device->AppVersion() : std::string()},
          {"deviceUniqueId", device ? device->DeviceUniqueIdentifier() : std::string()},
          {"vevivedivId", analyticsId.empty() ? "empty" : analyticsId},
          {"startDate", startTime.ToRoundTripString()},
          {"endDate", UtcNow().ToRoundTripString()},
          {"answers", answers}};
}

engine::Routine SurveyController::SendAnswersToServer() {
  if (submitingAnswers) co_return;
  submitingAnswers = true;
  const bool online =
      requests && endpoints && endpoints->HasServer() && device && device->NetworkReachable();
  if (!online) {
    // Cleared before the notice, whose OK calls SubmitAnswersAction again and would be turned away
    // if the flag were still set.
    submitingAnswers = false;
    Notice(
        kNoNetwork,
        [this] {
          SubmitAnswersAction();
          DesignEvent("SurveyPanel/BadConnPanel/ClickOk");
        },
        nullptr);
    co_return;
  }
  // Through the pipeline with the bearer token: the backend knows the account
  // and refuses a second answer.
  co_await requests->PostRequestWithStatus(
      endpoints->Survey(), PostedDocument().dump(), [this](const std::string&) { OnPosted(); },
      [this](long status, const std::string& message) { OnPostFailed(status, message); }, true);
  submitingAnswers = false;
}

// Ends a successful post: the finished flag is set, the dice are handed to the reward panel, then
// the view closes and the settings entry goes.
void SurveyController::OnPosted() {
  const std::string version = _model->Version();
  DesignEvent("SurveyPanel:" + version + ":Complete");
  platform::DeviceInfo* d = device;
  Vevivediv::SendDesignEvent(
      "SurveyParticipation", "Complete/" + version,
      {{"DeviceUniqueIdentifier", d ? d->DeviceUniqueIdentifier() : std::string()},
       {"ParticipationAppVersion", d ? d->AppVersion() : std::string()}});
  // The finished flag goes in the reward panel's save of the dice: a kill
  // keeps both or neither.
  _model->SetFinishedSurvey(true);
  if (IRewardManager* panel = IUiRewardPanel::Current().rewardManager()) {
    panel->GetMultipleRewards(
        {std::make_shared<RewardManagerDice>(std::make_shared<DiceReward>(kRewardDice))},
        "Survey Complete", std::make_shared<EmptyRewardHeaderConfig>(),
        [] {
          IOutsideAnalytics::Current().NewResourceEvent(IOutsideAnalytics::ResourceFlow::Source,
                                                        "Dice", kRewardDice, "System Reward",
                                                        "Survey");
        },
        RewardStyle::None, false, false, SceneType::Board);
  } else {
    engine::Log::Error("Survey: no reward panel; the survey's dice cannot be paid");
    // No reward panel will save the state on this path, so the finished flag is committed here.
    if (DataManager* data = DataManager::Instance()) data->CommitPlayerState();
  }
  if (_view) _view->ClosePanel();
  DisableSurvey();
}

// Marks the survey finished and saves at once, as no reward follows to do it.
void SurveyController::FinishWithoutReward() {
  if (_view) _view->ClosePanel();
  if (_model) _model->SetFinishedSurvey(true);
  if (DataManager* data = DataManager::Instance()) data->CommitPlayerState();
  DisableSurvey();
}

void SurveyController::OnPostFailed(long status, const std::string& message) {
  // 409 means the account has answered before. Both ways out of the notice end the survey without
  // dice, so it is not offered again.
  if (status == 409) {
    engine::Log::Warning("Survey: already answered (409): ", message);
    Notice(
        kAlreadyAnswered, [this] { FinishWithoutReward(); }, [this] { FinishWithoutReward(); });
    return;
  }
  engine::Log::Error("Request failed. Error: ", message, "\nResponse Code: ", status);
  // OK posts the same answers again, since only OpenFirstPage clears them; closing the notice
  // leaves the thanks page and its button for a later try.
  Notice(
      kPostFailed, [this] { SubmitAnswersAction(); }, nullptr);
}

}  // namespace game

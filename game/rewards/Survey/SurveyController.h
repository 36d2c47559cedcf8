#pragma once
// The one-time survey. From the third city on (city index 2) the settings
// menu offers it with a dot; its panel walks through the configured
// questions, posts the answers through the request pipeline (the backend
// takes the account from the token and refuses a second answer with 409) and,
// when the backend accepts them, pays 15 dice through the reward panel in the
// same save that marks the survey finished. A 409 finishes it without dice.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Features/Reward/ISurveyController.h"
#include "game/rewards/Survey/SurveyModel.h"

namespace platform {
class DeviceInfo;
}

namespace game {

class ApiEndpoints;
class ServerRequestHandler;
class SettingPanelScript;
class SurveyViewPanel;

class SurveyController : public engine::Component, public ISurveyController {
 public:
  using QuestionType = config::QuestionType;
  static constexpr int kRewardDice = 15;
  static constexpr const char* kWelcome =
      "امیدواریم از مارویدل خوشتون اومده باشه. ممنون میشیم با شرکت تو این نظرسنجی، بهمون کمک "
      "کنین.";
  static constexpr const char* kThanks = "ممنون بابت زمانی که گذاشتی. 15 تا تاس هدیه به تو";
  static constexpr const char* kNoNetwork =
      "اتصال به سرور برقرار نیست. لطفا اتصال خود را بررسی و دوباره امتحان کنید.";
  static constexpr const char* kAlreadyAnswered = "شما قبلا نظر خود را ثبت کرده اید.";
  static constexpr const char* kPostFailed =
      "اتصال به سرور برقرار نشد. لطفا اتصال خود را بررسی و دوباره امتحان کنید.";

  SurveyViewPanel* _view = nullptr;
  std::unique_ptr<SurveyModel> _model;
  SettingPanelScript* settings = nullptr;
  ServerRequestHandler* requests = nullptr;
  const ApiEndpoints* endpoints = nullptr;
  platform::DeviceInfo* device = nullptr;
  engine::DateTime startTime;
  nlohmann::ordered_json answers = nlohmann::ordered_json::array();
  int currentQuestionIndex = -1;
  bool submitingAnswers = false;

  void FinishedCity() override;
  void NextButton();
  void SubmitAnswersAction();
  // The document posted for this attempt ("endDate" is now).
  nlohmann::ordered_json PostedDocument() const;
  engine::Routine SendAnswersToServer();

  void EnableSurvey();
  void DisableSurvey();
  bool IsOffered() const { return offered_; }

 protected:
  void Start() override;

 private:
  void OpenFirstPage();
  void RecordAnswer();
  void ShowLastPage();
  void OnPosted();
  void OnPostFailed(long status, const std::string& message);
  void FinishWithoutReward();
  engine::DateTime UtcNow() const;

  bool offered_ = false;
  bool handlersBound_ = false;
  engine::RoutineHandle post_;
};

}  // namespace game

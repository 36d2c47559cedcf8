/*
 * Wraps a borrowed, possibly null survey configuration, which must outlive the model, and leaves
 * storage of the finished flag to DataManager.
 */
#pragma once
// The survey's configuration and its finished flag ("FinishedSurvey" + the
// survey's number).

#include <string>

#include "game/core/config/SurveyDataSO.h"

namespace game {

class SurveyModel {
 public:
  using Question = config::SurveyDataSO::SurveyQuestionData;

  explicit SurveyModel(const config::SurveyDataSO* dataSO) : DataSO(dataSO) {}

  const config::SurveyDataSO* DataSO = nullptr;

  int QuestionsCount() const { return DataSO ? int(DataSO->questions.size()) : 0; }
  // Unchecked: needs a non-null DataSO and an index from 0 to QuestionsCount() - 1; QuestionID
  // inherits both conditions.
  const Question& At(int index) const { return DataSO->questions[std::size_t(index)]; }
  std::string QuestionID(int index) const { return std::to_string(At(index).id); }
  const std::string& Version() const { return DataSO->SurveyVersion; }
  bool FinishedSurvey() const;
  void SetFinishedSurvey(bool finished);
};

}  // namespace game

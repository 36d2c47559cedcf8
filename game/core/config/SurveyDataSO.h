#pragma once
// The in-game survey: its version label, number and questions.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/config/EnumTraits.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

enum class QuestionType : int32_t {
  SingleAnswer = 0,
  MultipleAnswers = 1,
  Slider = 2,
  Text = 3,
  None = 4,
};

template <>
struct EnumTraits<QuestionType> {
  static constexpr std::string_view name = "QuestionType";
  static constexpr std::array values = {
      GAME_CONFIG_ENUM_VALUE(QuestionType, SingleAnswer),
      GAME_CONFIG_ENUM_VALUE(QuestionType, MultipleAnswers),
      GAME_CONFIG_ENUM_VALUE(QuestionType, Slider),
      GAME_CONFIG_ENUM_VALUE(QuestionType, Text),
      GAME_CONFIG_ENUM_VALUE(QuestionType, None),
  };
};

struct SurveyDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "SurveyDataSO";

  struct SurveyQuestionData {
    int32_t id = 0;
    std::string topTitle;
    std::string sliderTitleFormat;
    std::string sliderMinTitleFormat;  // empty: no step below the minimum
    std::string sliderMaxTitleFormat;  // empty: no step above the maximum
    QuestionType questionType = QuestionType::SingleAnswer;
    std::vector<std::string> optionTitles;
    int32_t minSliderValue = 0;
    int32_t maxSliderValue = 0;
    int32_t sliderDefaultValue = 0;
  };

  std::string SurveyVersion;  // version label in analytics names
  int32_t SurveyNumber = 0;   // identifies the survey in its finished flag
  std::vector<SurveyQuestionData> questions;
};

void ReadFields(ObjectReader& r, SurveyDataSO& v);

}  // namespace game::config

/*
 * Reads the survey's labels and its questions, in file order. All question kinds use one record,
 * so the slider members must be present even for a Text question, and optionTitles even for a
 * Slider.
 */
#include "game/core/config/SurveyDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, SurveyDataSO::SurveyQuestionData& v);

void ReadFields(ObjectReader& r, SurveyDataSO::SurveyQuestionData& v) {
  r.Field("id", v.id);
  r.Field("topTitle", v.topTitle);
  r.Field("sliderTitleFormat", v.sliderTitleFormat);
  // An empty text still needs its key; leaving the key out is an error.
  r.Field("sliderMinTitleFormat", v.sliderMinTitleFormat);
  r.Field("sliderMaxTitleFormat", v.sliderMaxTitleFormat);
  r.Field("questionType", v.questionType);
  r.Field("optionTitles", v.optionTitles);
  r.Field("minSliderValue", v.minSliderValue);
  r.Field("maxSliderValue", v.maxSliderValue);
  r.Field("sliderDefaultValue", v.sliderDefaultValue);
}

void ReadFields(ObjectReader& r, SurveyDataSO& v) {
  r.Field("SurveyVersion", v.SurveyVersion);
  r.Field("SurveyNumber", v.SurveyNumber);
  r.Field("questions", v.questions);
}

}  // namespace game::config

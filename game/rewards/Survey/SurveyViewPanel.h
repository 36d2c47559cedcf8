#pragma once
// The survey panel: a text page, an option page (single or multiple choice,
// rows "SurveyOption0" on) or a slider page ("SurveySlider"), with one page
// button ("SurveyNextBtn") and a question counter.

#include <functional>
#include <string>
#include <vector>

#include "engine/image/Color.h"
#include "game/core/config/SurveyDataSO.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class SurveyOptionItem;

class SurveyViewPanel : public BasePanel {
 public:
  using QuestionType = config::QuestionType;
  static constexpr const char* kSingleHint = "(میتونی فقط یکی رو انتخاب کنی)";
  static constexpr const char* kMultipleHint = "(میتونی چندتا رو انتخاب کنی)";

  engine::GameObject* sliderPanel = nullptr;
  engine::GameObject* multipleOptionsPanel = nullptr;
  engine::GameObject* simpleStringGameObject = nullptr;
  engine::GameObject* questionPanel = nullptr;
  engine::ui::Text* topTitleTxt = nullptr;
  engine::ui::Text* btnTxt = nullptr;
  engine::ui::Text* questionCount = nullptr;
  engine::ui::Text* simpleStringText = nullptr;
  engine::ui::Text* hintText = nullptr;
  engine::Color activeBtn{46, 125, 50, 255};
  engine::Color deactiveBtn{120, 120, 120, 255};
  engine::ui::Image* btnImage = nullptr;
  engine::ui::Button* btn = nullptr;
  engine::ui::Slider* slider = nullptr;
  engine::ui::Text* sliderTxt = nullptr;
  engine::ui::Text* sliderMinValueTxt = nullptr;
  engine::ui::Text* sliderMaxValueTxt = nullptr;
  bool sliderMoved = false;
  engine::GameObject* optionsParent = nullptr;
  std::vector<SurveyOptionItem*> options;
  QuestionType questionType = QuestionType::None;
  // The question of the slider page shown (for its texts).
  config::SurveyDataSO::SurveyQuestionData sliderQuestion;

  void SetupButton(const std::string& text, std::function<void()> action);
  void ResetPanel();
  void SetupSimplePanel(const std::string& text);
  void SetupMultipleOptionsPanel(bool isSingleAnswer, const std::string& title,
                                 const std::vector<std::string>& optionTitles);
  void SetupSliderPanel(const config::SurveyDataSO::SurveyQuestionData& question);
  void OnValueChangedSlider(float value);
  bool IsQuestionAnswered() const;
  // The slider's value as an answer: "<min", ">max" or the number.
  std::string SliderResponse() const;
  // The ticked rows' titles, in row order.
  std::vector<std::string> CheckedTitles() const;

  // Round half to even, as the slider's value is read.
  static int RoundSlider(float value);

 private:
  SurveyOptionItem* CreateOption(bool isSingleAnswer, int index);
  void SetButtonLook(bool active);
};

}  // namespace game

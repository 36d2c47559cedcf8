/*
 * Lays out one survey page at a time in a shared panel. Each page setup, whether simple, options
 * or slider, first goes through ResetPanel, which hides the other page kinds and destroys the old
 * option rows, then records the page kind in questionType. That field decides how
 * IsQuestionAnswered judges the page and whether slider events count. SetupButton binds the page
 * button separately, and the answer must be read through CheckedTitles or SliderResponse before
 * the next page is set up.
 */
#include "game/rewards/Survey/SurveyViewPanel.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/rewards/Survey/SurveyOptionItem.h"

namespace game {
namespace {

namespace ui = engine::ui;

void Show(engine::GameObject* object, bool state) {
  if (object) object->SetActive(state);
}

// Only the first {0} is replaced; a format without one comes back unchanged, so an empty format
// gives an empty text.
std::string Format(const std::string& format, int value) {
  std::string out = format;
  const std::size_t at = out.find("{0}");
  if (at != std::string::npos) out.replace(at, 3, std::to_string(value));
  return out;
}

}  // namespace

int SurveyViewPanel::RoundSlider(float value) {
  return int(std::nearbyint(value));
}

void SurveyViewPanel::SetButtonLook(bool active) {
  if (btnImage) btnImage->color = active ? activeBtn : deactiveBtn;
}

void SurveyViewPanel::SetupButton(const std::string& text, std::function<void()> action) {
  if (btn == nullptr) return;
  // The button is shared by all pages, so the previous page's action must go before the new one is
  // added.
  btn->onClick.RemoveAllListeners();
  if (btnTxt) btnTxt->SetText(text);
  btn->onClick.AddListener(std::move(action));
}

void SurveyViewPanel::ResetPanel() {
  Show(sliderPanel, false);
  Show(multipleOptionsPanel, false);
  Show(simpleStringGameObject, false);
  Show(questionPanel, true);
  if (hintText) hintText->gameObject().SetActive(false);
  SetButtonLook(false);
  for (SurveyOptionItem* row : options) {
    // Hidden at once: the rows of the next page take the same names.
    row->gameObject().SetActive(false);
    engine().Destroy(&row->gameObject());
  }
  options.clear();
  // Two-column defaults, restored because a two-option page changes this same grid.
  if (optionsParent)
    if (auto* grid = optionsParent->GetComponent<ui::GridLayoutGroup>()) {
      grid->constraintCount = 2;
      grid->padding.left = 140;
      grid->spacing.y = 25;
    }
}

void SurveyViewPanel::SetupSimplePanel(const std::string& text) {
  ResetPanel();
  SetButtonLook(true);
  Show(simpleStringGameObject, true);
  if (simpleStringText) simpleStringText->SetText(text);
  // ResetPanel has just shown the question area, so it is hidden after that call. With type None,
  // IsQuestionAnswered returns true.
  Show(questionPanel, false);
  questionType = QuestionType::None;
}

SurveyOptionItem* SurveyViewPanel::CreateOption(bool isSingleAnswer, int index) {
  const std::string name = "SurveyOption" + std::to_string(index);
  ui::Button* button = ui::CreateButton(
      optionsParent, name, "", {380, 100},
      isSingleAnswer ? engine::Color{55, 71, 79, 255} : engine::Color{69, 90, 100, 255});
  auto* row = button->gameObject().AddComponent<SurveyOptionItem>();
  row->checkBoxBtn = button;
  ui::Image* tick = ui::CreateImage(&button->gameObject(), "check", {255, 193, 7, 255}, {40, 40});
  tick->sprite = ui::CircleSprite(48);
  // Lets a press on the tick reach the button beneath it.
  tick->raycastTarget = false;
  ui::OffsetFromParent(tick, {160, 0});
  row->check = &tick->gameObject();
  row->check->SetActive(false);
  row->titleText = ui::CreateText(&button->gameObject(), "titleText", "", 30,
                                  ui::WidgetColors::kText, {300, 90});
  row->titleText->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  row->titleText->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  ui::OffsetFromParent(row->titleText, {-20, 0});
  // The row's own toggle runs before the page's choice action.
  button->onClick.AddListener([row] { row->ClickOnBtn(); });
  return row;
}

void SurveyViewPanel::SetupMultipleOptionsPanel(bool isSingleAnswer, const std::string& title,
                                                const std::vector<std::string>& optionTitles) {
  ResetPanel();
  questionType = isSingleAnswer ? QuestionType::SingleAnswer : QuestionType::MultipleAnswers;
  if (hintText) {
    hintText->SetText(isSingleAnswer ? kSingleHint : kMultipleHint);
    hintText->gameObject().SetActive(true);
  }
  Show(multipleOptionsPanel, true);
  if (topTitleTxt) topTitleTxt->SetText(title);
  for (int i = 0; i < int(optionTitles.size()); ++i) {
    SurveyOptionItem* row = CreateOption(isSingleAnswer, i);
    // By now the row's own toggle has run, so in single mode only the other rows are unticked. The
    // row is captured by pointer, which holds until ResetPanel destroys it together with its
    // button.
    row->SetUp(optionTitles[std::size_t(i)], [this, row, isSingleAnswer] {
      if (isSingleAnswer)
        for (SurveyOptionItem* other : options)
          if (other != row && other->IsChecked()) other->SetChecked(false);
      SetButtonLook(true);
    });
    options.push_back(row);
  }
  // Two options go in a single column with wider vertical gaps.
  if (options.size() == 2 && optionsParent)
    if (auto* grid = optionsParent->GetComponent<ui::GridLayoutGroup>()) {
      grid->constraintCount = 1;
      grid->padding.left = 130;
      grid->spacing.y = 50;
    }
}

void SurveyViewPanel::SetupSliderPanel(const config::SurveyDataSO::SurveyQuestionData& question) {
  ResetPanel();
  questionType = QuestionType::Slider;
  sliderQuestion = question;
  Show(sliderPanel, true);
  if (topTitleTxt) topTitleTxt->SetText(question.topTitle);
  if (slider) {
    // Fractional positions are allowed; RoundSlider turns them into whole answers.
    slider->wholeNumbers = false;
    // A min or max format adds one extra step beyond that end for "less than" or "more than". With
    // limits 1 and 10 and both formats set, the slider runs from 0 to 11: 0 answers "<1" and 11
    // answers ">10".
    slider->minValue = float(question.sliderMinTitleFormat.empty() ? question.minSliderValue
                                                                   : question.minSliderValue - 1);
    slider->maxValue = float(question.sliderMaxTitleFormat.empty() ? question.maxSliderValue
                                                                   : question.maxSliderValue + 1);
    // Set silently so that the default does not count as an answer; the text stays "_" until the
    // slider is moved.
    slider->SetValueWithoutNotify(float(question.sliderDefaultValue));
  }
  if (sliderTxt) sliderTxt->SetText("_");
  if (sliderMinValueTxt) sliderMinValueTxt->SetText(std::to_string(question.minSliderValue));
  if (sliderMaxValueTxt) sliderMaxValueTxt->SetText(std::to_string(question.maxSliderValue));
  sliderMoved = false;
}

void SurveyViewPanel::OnValueChangedSlider(float value) {
  // Ignores slider events while another page kind is shown.
  if (questionType != QuestionType::Slider) return;
  const auto& q = sliderQuestion;
  const int v = RoundSlider(value);
  std::string text;
  if (v == q.minSliderValue - 1)
    text = Format(q.sliderMinTitleFormat, q.minSliderValue);
  else if (v == q.maxSliderValue + 1)
    text = Format(q.sliderMaxTitleFormat, q.maxSliderValue);
  else
    text = Format(q.sliderTitleFormat, v);
  if (sliderTxt) sliderTxt->SetText(text);
  sliderMoved = true;
  SetButtonLook(true);
}

bool SurveyViewPanel::IsQuestionAnswered() const {
  switch (questionType) {
    case QuestionType::SingleAnswer:
    case QuestionType::MultipleAnswers:
      for (const SurveyOptionItem* row : options)
        if (row->IsChecked()) return true;
      return false;
    case QuestionType::Slider:
      return sliderMoved;
    default:
      return true;
  }
}

std::string SurveyViewPanel::SliderResponse() const {
  const auto& q = sliderQuestion;
  // Without a slider the configured default is the answer.
  const int v = RoundSlider(slider ? slider->value() : float(q.sliderDefaultValue));
  if (v == q.minSliderValue - 1) return "<" + std::to_string(q.minSliderValue);
  if (v == q.maxSliderValue + 1) return ">" + std::to_string(q.maxSliderValue);
  return std::to_string(v);
}

std::vector<std::string> SurveyViewPanel::CheckedTitles() const {
  std::vector<std::string> titles;
  for (const SurveyOptionItem* row : options)
    if (row->IsChecked()) titles.push_back(row->GetText());
  return titles;
}

}  // namespace game

/*
 * Builds the survey panel's object tree and stores each part in the SurveyViewPanel fields that
 * its code works with. The shared panel frame comes first and supplies the card; the message page,
 * the question page and the button then hang from that card. Slider changes and taps on the
 * background are wired to the panel here, while the button's action is left to whoever runs the
 * survey.
 */
#include "game/rewards/Survey/SurveyBuild.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/rewards/Survey/SurveyViewPanel.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {
namespace {

namespace ui = engine::ui;

// Creates an empty, centred label whose text shrinks to fit its box: with size 44 the font may
// range from 44 down to 14.
ui::Text* Label(engine::GameObject* parent, const char* name, int size, engine::Vector2 box) {
  ui::Text* text = ui::CreateText(parent, name, "", size, ui::WidgetColors::kText, box);
  text->style.edit().horizontalAlign = engine::text::HorizontalAlign::Center;
  text->style.edit().verticalAlign = engine::text::VerticalAlign::Middle;
  text->style.edit().bestFit = true;
  text->style.edit().minSize = 14;
  text->style.edit().maxSize = size;
  return text;
}

}  // namespace

SurveyViewPanel* BuildSurveyPanel(engine::Scene& scene, engine::GameObject* panels) {
  // With no panels object the parent is null and the survey panel is created without one.
  engine::Transform* parent = panels ? &panels->transform() : nullptr;
  auto* panel = scene.CreateGameObject("SurveyViewPanel", parent)->AddComponent<SurveyViewPanel>();
  panel->PanelId = "Survey";
  PanelFrame frame = BuildPanelFrame(*panel, {940, 1200});
  engine::GameObject* card = frame.card;
  // Sits on the card and not in questionPanel, so hiding the question page does not hide it; the
  // controller blanks its text on the welcome and thanks pages.
  panel->questionCount = Label(card, "questionCount", 32, {200, 60});
  ui::OffsetFromParent(panel->questionCount, {0, -540});

  panel->simpleStringGameObject = ui::CreateUiObject(card, "simpleString", {860, 600});
  panel->simpleStringText =
      Label(panel->simpleStringGameObject, "simpleStringText", 44, {820, 500});

  panel->questionPanel = ui::CreateUiObject(card, "questionPanel", {860, 900});
  panel->topTitleTxt = Label(panel->questionPanel, "topTitleTxt", 44, {820, 140});
  ui::OffsetFromParent(panel->topTitleTxt, {0, -400});
  panel->hintText = Label(panel->questionPanel, "hintText", 30, {820, 60});
  ui::OffsetFromParent(panel->hintText, {0, -310});

  // A sibling of sliderPanel inside questionPanel, so the title and hint above serve both kinds of
  // question.
  panel->multipleOptionsPanel =
      ui::CreateUiObject(panel->questionPanel, "multipleOptions", {860, 640});
  ui::OffsetFromParent(panel->multipleOptionsPanel, {0, 40});
  panel->optionsParent =
      ui::CreateUiObject(panel->multipleOptionsPanel, "optionsParent", {860, 640});
  auto* grid = panel->optionsParent->AddComponent<ui::GridLayoutGroup>();
  // Two cells take 760 of the parent's 860 width, leaving 100; a third would not fit. Filling
  // starts at the upper right, so the first option stands on the right.
  grid->cellSize = {380, 100};
  grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->startCorner = ui::GridLayoutGroup::Corner::UpperRight;

  panel->sliderPanel = ui::CreateUiObject(panel->questionPanel, "sliderPanel", {860, 400});
  panel->slider = ui::CreateSlider(panel->sliderPanel, "SurveySlider", {700, 60});
  panel->slider->onValueChanged.AddListener([panel](float v) { panel->OnValueChangedSlider(v); });
  panel->sliderTxt = Label(panel->sliderPanel, "sliderTxt", 44, {600, 80});
  ui::OffsetFromParent(panel->sliderTxt, {0, -120});
  // The minimum at the right, as the game reads.
  panel->sliderMinValueTxt = Label(panel->sliderPanel, "sliderMinValueTxt", 32, {120, 60});
  ui::OffsetFromParent(panel->sliderMinValueTxt, {-350, 80});
  panel->sliderMaxValueTxt = Label(panel->sliderPanel, "sliderMaxValueTxt", 32, {120, 60});
  ui::OffsetFromParent(panel->sliderMaxValueTxt, {350, 80});

  panel->btn = ui::CreateButton(card, "SurveyNextBtn", "برو بریم!", {420, 120}, panel->deactiveBtn);
  ui::OffsetFromParent(panel->btn, {0, 480});
  panel->btnImage = panel->btn->GetComponent<ui::Image>();
  // Needs the button built above, whose caption is a Text on a child object.
  panel->btnTxt = panel->btn->gameObject().GetComponentInChildren<ui::Text>(true);
  // BlackBgButton is used unchecked and not assigned directly here, so this must stay after
  // BuildPanelFrame, which receives the panel.
  panel->BlackBgButton->onClick.AddListener([panel] { panel->ClosePanel(); });
  return panel;
}

}  // namespace game

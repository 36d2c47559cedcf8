#pragma once
// One option row of a survey page: its tick, button and text. The title is
// kept as configured, which is what the answer sends.

#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class SurveyOptionItem : public engine::Component {
 public:
  engine::GameObject* check = nullptr;
  engine::ui::Button* checkBoxBtn = nullptr;
  engine::ui::Text* titleText = nullptr;

  void SetUp(const std::string& text, std::function<void()> btnAction);
  void ClickOnBtn();
  bool IsChecked() const;
  void SetChecked(bool checked);
  // The option's title as configured (not its shaped display form).
  const std::string& GetText() const { return title_; }

 private:
  std::string title_;
};

}  // namespace game

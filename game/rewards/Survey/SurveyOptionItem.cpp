/*
 * Keeps the configured title beside the displayed one and uses the tick object's active state as
 * the checked flag.
 */
#include "game/rewards/Survey/SurveyOptionItem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void SurveyOptionItem::SetUp(const std::string& text, std::function<void()> btnAction) {
  title_ = text;
  if (titleText) titleText->SetText(text);
  // Adds to the button's listeners without removing earlier ones, so a second SetUp would stack
  // actions.
  if (btnAction && checkBoxBtn) checkBoxBtn->onClick.AddListener(std::move(btnAction));
}

void SurveyOptionItem::ClickOnBtn() {
  SetChecked(!IsChecked());
}

bool SurveyOptionItem::IsChecked() const {
  return check && check->activeSelf();
}

void SurveyOptionItem::SetChecked(bool checked) {
  if (check) check->SetActive(checked);
}

}  // namespace game

/*
 * Fills the two reward rows of the panel, showing or hiding each by whether its value is empty.
 */
#include "game/events/LandmarkRush/LandmarkRushView.h"

#include "engine/ui/Text.h"

namespace game {

namespace {

// An empty value hides the row and leaves the old text in place, unseen.
void ShowRow(engine::GameObject* row, engine::ui::Text* text, const std::string& value) {
  if (row && row->activeSelf() != !value.empty()) row->SetActive(!value.empty());
  if (text && !value.empty()) text->SetText(value);
}

}  // namespace

void LandmarkRushView::SetLandmarkRushPanel(const std::string& diceRewardCount,
                                            const std::string& moneyRewardCount) {
  ShowRow(diceRow, diceRewardCountText, diceRewardCount);
  ShowRow(moneyRow, moneyRewardCountText, moneyRewardCount);
}

}  // namespace game

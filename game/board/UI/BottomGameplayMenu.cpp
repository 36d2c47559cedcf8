#include "game/board/UI/BottomGameplayMenu.h"

#include "game/board/UI/RollButton.h"
#include "game/core/GamePlay/Management/DataManager.h"

namespace game {

void BottomGameplayMenu::ShowDice() {
  DataManager* data = DataManager::Instance();
  UpdateDiceMultiplierView(data && data->GetIsMaxMultiplier(), false);
  UpdateDiceTotalText();
}

void BottomGameplayMenu::UpdateDiceMultiplierView(bool isMax, bool /*openBox*/) {
  DataManager* data = DataManager::Instance();
  txtDiceMultiplier = std::to_string(data ? data->GetGameMultiplier() : 1);
  maxMultiButtonVisible = isMax;
  normalMultiButtonVisible = !isMax;
}

void BottomGameplayMenu::UpdateDiceTotalText() {
  DataManager* data = DataManager::Instance();
  if (!data) return;
  // Logical order; the right-to-left text shows the total first.
  txtDiceTotal =
      std::to_string(data->GetDiceMaxCapacity()) + " / " + std::to_string(data->GetTotalDice());
  UpdateDiceTotalProgressBar();
}

void BottomGameplayMenu::UpdateDiceTotalProgressBar() {
  DataManager* data = DataManager::Instance();
  if (!data) return;
  const int capacity = data->GetDiceMaxCapacity();
  DiceTotalProgressFill = capacity > 0 ? float(data->GetTotalDice()) / float(capacity) : 1.0f;
}

void BottomGameplayMenu::playAddDiceAnimation(int diceAdded) {
  addedDiceAnimationVisible = false;
  AddedDiceAnimationNumberText = "+" + std::to_string(diceAdded);
  addedDiceAnimationVisible = true;
  StartCoroutine(addedDiceHide_, HideAddedDice());
}

engine::Routine BottomGameplayMenu::HideAddedDice() {
  co_await engine::Wait(1.2);
  addedDiceAnimationVisible = false;
}

void BottomGameplayMenu::enableRollDice() {
  if (rollDiceButton) rollDiceButton->CanRoll(true);
}

void BottomGameplayMenu::disableRollDice() {
  if (rollDiceButton) rollDiceButton->CanRoll(false);
}

}  // namespace game

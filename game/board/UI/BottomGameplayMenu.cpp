#include "game/board/UI/BottomGameplayMenu.h"

#include "game/board/UI/HudText.h"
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
  txtDiceMultiplier = hudtext::Multiplier(data ? data->GetGameMultiplier() : 1);
  maxMultiButtonVisible = isMax;
  normalMultiButtonVisible = !isMax;
}

void BottomGameplayMenu::UpdateDiceTotalText() {
  DataManager* data = DataManager::Instance();
  if (!data) return;
  txtDiceTotal = hudtext::Dice(data->GetDiceMaxCapacity(), data->GetTotalDice());
  UpdateDiceTotalProgressBar();
}

void BottomGameplayMenu::UpdateDiceTotalProgressBar() {
  DataManager* data = DataManager::Instance();
  if (!data) return;
  DiceTotalProgressFill = hudtext::DiceFill(data->GetTotalDice(), data->GetDiceMaxCapacity());
}

void BottomGameplayMenu::playAddDiceAnimation(int diceAdded) {
  addedDiceAnimationVisible = false;
  AddedDiceAnimationNumberText = std::to_string(diceAdded);
  AddedDiceAnimationNumberText.insert(AddedDiceAnimationNumberText.begin(), '+');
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

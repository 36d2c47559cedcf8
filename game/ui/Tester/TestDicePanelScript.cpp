/*
 * Flips between random and chosen dice and stores the choice in the opposite sense: random on
 * writes 0, random off writes 1.
 */
#include "game/ui/Tester/TestDicePanelScript.h"

#include "game/core/GamePlay/Management/DataManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

void TestDicePanelScript::ToggleRandomDice() {
  randomDice = !randomDice;
  if (randomDiceCheckGO) randomDiceCheckGO->SetActive(randomDice);
  if (DataManager* data = DataManager::Instance())
    data->Prefs().SetInt(kCustomDiceKey, randomDice ? 0 : 1);
}

}  // namespace game

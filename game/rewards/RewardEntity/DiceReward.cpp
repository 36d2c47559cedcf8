/*
 * Pays dice into the hub's currency manager, once both keys have been read and the manager is
 * found.
 */
#include "game/rewards/RewardEntity/DiceReward.h"

#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

void DiceReward::Claim(const ClaimDictionary& dictionary) {
  auto from = ReadClaimValue<engine::Transform*>(dictionary, claimkeys::kFrom, "DiceReward");
  auto multiply = ReadClaimValue<bool>(dictionary, claimkeys::kApplyMultiplier, "DiceReward");
  // Both reads come first, so two bad keys are both logged. This tests presence only: a stored
  // false still grants.
  if (!from || !multiply) return;
  GameManager* hub = GameManager::instance();
  if (hub == nullptr || hub->currencyManager == nullptr) {
    engine::Log::Error("DiceReward: no wallet; ", diceAmount, " dice are not granted");
    return;
  }
  hub->currencyManager->AddDice(diceAmount, *from, *multiply);
}

}  // namespace game

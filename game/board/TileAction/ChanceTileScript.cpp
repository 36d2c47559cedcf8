/*
 * Turns a landing into one chance card: it builds the current city's weighted table, picks an
 * entry with a single random number and calls the card manager method for that kind. Two cases
 * come before the draw: a missing manager or table re-opens the roll gate, and a pending
 * multiplier tutorial deals a fixed dice card. When a card is dealt, this handler does not re-open
 * the gate itself.
 */
#include "game/board/TileAction/ChanceTileScript.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/board/RandomCard/CardManager.h"
#include "game/board/TileAction/TileCash.h"
#include "game/core/Features/Board/ITutorialManager.h"
#include "game/core/Features/Event/ICashGrabController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

std::vector<ChanceTileScript::Card> ChanceTileScript::BuildDrawTable(
    const config::ChanceTileDataSO::CityChanceTileData& city, bool cashGrabRunning) {
  std::vector<Card> table;
  for (std::size_t i = 0; i < city.chanceIncomeDatas.size(); ++i) {
    const auto& income = city.chanceIncomeDatas[i];
    // The cash-grab card takes over the weight of the first income entry, so the other cards keep
    // their chances while the event runs. A city without income entries gets no cash-grab card.
    if (i == 0 && cashGrabRunning) {
      table.push_back({"Cash Grab", income.chance, CardKind::CashGrab, 0});
    } else {
      table.push_back({"Income " + std::to_string(income.incomeAmount), income.chance,
                       CardKind::Income, income.incomeAmount});
    }
  }
  for (const auto& dice : city.chanceDiceDatas)
    table.push_back(
        {"Dice " + std::to_string(dice.diceAmount), dice.chance, CardKind::Dice, dice.diceAmount});
  // Added for every city, so the table is never empty; PickCard relies on this, as size() - 1
  // would wrap on an empty one.
  table.push_back({"Railroad", city.railroadChance, CardKind::Railroad, 0});
  return table;
}

std::size_t ChanceTileScript::PickCard(const std::vector<Card>& table, float u) {
  float sum = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    // With weights 0.5, 0.3, 0.2 and a draw of 0.6, the sum goes 0.5, 0.8 and index 1 is picked; a
    // draw of exactly 0.5 picks index 0.
    sum += table[i].weight;
    if (sum >= u) return i;
  }
  engine::Log::Warning("Chance draw: the weights add up to ", sum, ", below the draw ", u,
                       "; the last card is dealt");
  return table.size() - 1;
}

void ChanceTileScript::DrawRandomCard() {
  const config::ChanceTileDataSO::CityChanceTileData* city =
      chanceTileDataSO
          ? tilecash::CityEntry(chanceTileDataSO->cityChanceTileDatas, "chanceTileDataSO")
          : nullptr;
  if (!cardManager || !city) {
    engine::Log::Error("Chance tile ", TileIndex,
                       " has no card manager or no table; the roll gate re-opens");
    CanRollAgain();
    return;
  }
  GameManager* hub = GameManager::instance();
  DataManager* data = DataManager::Instance();
  const std::string cityName = tilecash::CurrentCityName();
  if (data && !data->GetSeeGameMultiplierTutorial() && data->GetCityLevel() > 0) {
    // The first chance card after the first city teaches the multiplier.
    if (hub && hub->autoRoll) hub->SetAutoRoll(false);
    // The callback copies the tutorial pointer and does not capture the tile, so only the tutorial
    // manager has to outlive the card.
    cardManager->GetDice(cityName, kMultiplierTutorialDice, [tutorial = tutorialManager] {
      if (tutorial) tutorial->StartMultiplierTutorial();
    });
    return;
  }
  const bool cashGrab = hub && hub->cashGrabController && hub->cashGrabController->isRunning;
  const std::vector<Card> table = BuildDrawTable(*city, cashGrab);
  const Card& card = table[PickCard(table, engine().random().Value())];
  engine::Log::Debug("Chance card: ", card.label);
  const int64_t extra = data ? data->GetExtraChanceCardReward() : 0;
  switch (card.kind) {
    case CardKind::CashGrab:
      cardManager->CashGrab(cityName);
      break;
    case CardKind::Income:
      // The extra reward applies to income cards alone. The sum is held at 0 before the unsigned
      // cast: 100 with an extra of -150 gives 0, not a huge number.
      cardManager->GetMoney(cityName, uint64_t(std::max<int64_t>(0, card.amount + extra)));
      break;
    case CardKind::Dice:
      cardManager->GetDice(cityName, int32_t(card.amount));
      break;
    case CardKind::Railroad:
      cardManager->GoToShoutDownOrHeist(cityName);
      break;
  }
}

void ChanceTileScript::TestCashGrab() {
  if (cardManager) cardManager->CashGrab(tilecash::CurrentCityName());
}

}  // namespace game

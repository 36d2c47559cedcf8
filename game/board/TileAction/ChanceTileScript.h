#pragma once
// A chance tile: landing on it deals a chance card, drawn by weight from the
// current city's table.

#include <cstdint>
#include <string>
#include <vector>

#include "game/board/Board/BoardTile.h"
#include "game/core/config/ChanceTileDataSO.h"

namespace game {

class CardManager;
class ITutorialManager;

class ChanceTileScript : public BoardTile {
 public:
  // The first chance card outside the first city before the multiplier
  // tutorial gives this many dice.
  static constexpr int32_t kMultiplierTutorialDice = 20;

  CardManager* cardManager = nullptr;
  ITutorialManager* tutorialManager = nullptr;
  const config::ChanceTileDataSO* chanceTileDataSO = nullptr;

  enum class CardKind { CashGrab, Income, Dice, Railroad };
  // One entry of a city's draw table, in the order the draw walks it.
  struct Card {
    std::string label;
    float weight = 0;
    CardKind kind = CardKind::Income;
    int64_t amount = 0;  // income or dice before the multiplier
  };
  // The city's table: the cash-grab card in place of the first income card
  // while that event runs, the income cards, the dice cards, the railroad.
  static std::vector<Card> BuildDrawTable(const config::ChanceTileDataSO::CityChanceTileData& city,
                                          bool cashGrabRunning);
  // The first card at which the running sum of the weights reaches `u`. A
  // table whose weights add up to less than `u` (float rounding) deals its
  // last card, so a landing always deals one. Requires a non-empty table.
  static std::size_t PickCard(const std::vector<Card>& table, float u);

  // Landing handler.
  void DrawRandomCard();
  // Developer hook: deals the cash-grab card for the current city.
  void TestCashGrab();
};

}  // namespace game

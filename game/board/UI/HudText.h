#pragma once
// The texts of the player's counters in the gameplay HUD, shared by the drawn
// view and the bottom bar: the cash, the multiplier, the dice with the fill
// of their bar. Amounts are grouped by thousands with ",", lowest group
// first, so that the right-to-left line reads them in the usual order.

#include <cstdint>
#include <string>

namespace game::hudtext {

// "567,234,1 تومان" for 1234567.
std::string Cash(uint64_t money);
// "ضریب 3".
std::string Multiplier(int multiplier);
// "تاس 500,1 / 12" for a capacity of 1500 and 12 dice held: the capacity,
// then the dice held, in logical order (the right-to-left line shows the dice
// held first).
std::string Dice(int capacity, int total);
// The dice held over the capacity, within 0 to 1; full without a capacity.
float DiceFill(int total, int capacity);

}  // namespace game::hudtext

#pragma once
// What the board's features tell the outside analytics services: they report
// through these, so the services' interface is included here alone.

#include <string>

namespace game::boardanalytics {

// A design event of the game-analytics service.
void Design(const std::string& name);
// A resource the player earned: `amount` of `currency` from `itemType` / `itemId`.
void Earned(const std::string& currency, double amount, const std::string& itemType,
            const std::string& itemId);

}  // namespace game::boardanalytics

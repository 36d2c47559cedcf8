#pragma once
// What the shop's features tell the outside analytics services: they report
// through these, so the services' interface is included here alone.

#include <string>

namespace game::shopanalytics {

// A design event of the game-analytics service.
void Design(const std::string& name);
// A resource the player earned: `amount` of `currency` from `itemType` / `itemId`.
void Earned(const std::string& currency, double amount, const std::string& itemType,
            const std::string& itemId);
// A design event that carries a value (a purchase's dice).
void DesignWithValue(const std::string& name, double value);
// A purchase: `amount` of `currency` paid for `itemId` of `itemType`, bought
// from `cartType` (what opened the offer).
void Purchase(const std::string& currency, int amount, const std::string& itemType,
              const std::string& itemId, const std::string& cartType);

}  // namespace game::shopanalytics

#pragma once
// The events the features tell the outside analytics services, as plain
// calls: a feature that only reports events includes this, not the services'
// interface, so a change to that interface rebuilds only its few users.

#include <string>

namespace game::outsideevents {

// A design event of the game-analytics service.
void Design(const std::string& name);
// A design event that carries a value (a purchase's dice).
void DesignWithValue(const std::string& name, double value);
// A resource the player earned: `amount` of `currency` from `itemType` / `itemId`.
void Earned(const std::string& currency, double amount, const std::string& itemType,
            const std::string& itemId);
// A resource the player spent: `amount` of `currency` on `itemType` / `itemId`.
void Spent(const std::string& currency, double amount, const std::string& itemType,
           const std::string& itemId);
// A purchase: `amount` of `currency` paid for `itemId` of `itemType`, bought
// from `cartType` (what opened the offer).
void Purchase(const std::string& currency, int amount, const std::string& itemType,
              const std::string& itemId, const std::string& cartType);

}  // namespace game::outsideevents

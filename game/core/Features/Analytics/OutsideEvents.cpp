/*
 * Forwards each reporting call to whatever IOutsideAnalytics::Current() returns at that moment. No
 * reference is kept here, so callers depend on neither the interface nor on when the services are
 * registered.
 */
#include "game/core/Features/Analytics/OutsideEvents.h"

#include "game/core/Features/Analytics/IOutsideAnalytics.h"

namespace game::outsideevents {

void Design(const std::string& name) {
  IOutsideAnalytics::Current().NewDesignEvent(name);
}

void DesignWithValue(const std::string& name, double value) {
  // A service that doesn't override this method drops the value and sends the plain design event.
  IOutsideAnalytics::Current().NewDesignEventWithValue(name, value);
}

void Earned(const std::string& currency, double amount, const std::string& itemType,
            const std::string& itemId) {
  IOutsideAnalytics::Current().NewResourceEvent(IOutsideAnalytics::ResourceFlow::Source, currency,
                                                amount, itemType, itemId);
}

void Spent(const std::string& currency, double amount, const std::string& itemType,
           const std::string& itemId) {
  // The amount passes unchanged; only the Sink flow marks it as spending.
  IOutsideAnalytics::Current().NewResourceEvent(IOutsideAnalytics::ResourceFlow::Sink, currency,
                                                amount, itemType, itemId);
}

void Purchase(const std::string& currency, int amount, const std::string& itemType,
              const std::string& itemId, const std::string& cartType) {
  // The interface's default does nothing, so only services overriding it report purchases.
  IOutsideAnalytics::Current().NewBusinessEvent(currency, amount, itemType, itemId, cartType);
}

}  // namespace game::outsideevents

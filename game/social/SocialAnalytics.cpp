/*
 * Sends social events to the analytics that is current at the time of the call. Earned fixes the
 * flow to Source, so it reports gains and not spending.
 */
#include "game/social/SocialAnalytics.h"

#include "game/core/Features/Analytics/IOutsideAnalytics.h"

namespace game::socialanalytics {

void Design(const std::string& name) {
  IOutsideAnalytics::Current().NewDesignEvent(name);
}

void Earned(const std::string& currency, double amount, const std::string& itemType,
            const std::string& itemId) {
  IOutsideAnalytics::Current().NewResourceEvent(IOutsideAnalytics::ResourceFlow::Source, currency,
                                                amount, itemType, itemId);
}

}  // namespace game::socialanalytics

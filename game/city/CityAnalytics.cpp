/*
 * Forwards the city code's design and resource events to the current IOutsideAnalytics, which is
 * looked up again on each call.
 */
#include "game/city/CityAnalytics.h"

#include "game/core/Features/Analytics/IOutsideAnalytics.h"

namespace game::cityanalytics {

void Design(const std::string& name) {
  IOutsideAnalytics::Current().NewDesignEvent(name);
}

// Currency gained is sent as a Source flow.
void Earned(const std::string& currency, double amount, const std::string& itemType,
            const std::string& itemId) {
  IOutsideAnalytics::Current().NewResourceEvent(IOutsideAnalytics::ResourceFlow::Source, currency,
                                                amount, itemType, itemId);
}

// Currency used is a Sink flow; the amount is passed on unchanged, with no sign flipped here.
void Spent(const std::string& currency, double amount, const std::string& itemType,
           const std::string& itemId) {
  IOutsideAnalytics::Current().NewResourceEvent(IOutsideAnalytics::ResourceFlow::Sink, currency,
                                                amount, itemType, itemId);
}
}  // namespace game::cityanalytics

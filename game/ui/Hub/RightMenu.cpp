/*
 * Joins kClickEventPrefix and a button's name into one event for the current analytics service.
 */
#include "game/ui/Hub/RightMenu.h"

#include "game/core/Features/AnalyticsFeatures.h"

namespace game {

void RightMenu::ReportClick(const std::string& buttonName) {
  IOutsideAnalytics::Current().NewDesignEvent(kClickEventPrefix + buttonName);
}

}  // namespace game

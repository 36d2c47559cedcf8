#include "game/events/EventBuild.h"

#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/events/Album/AlbumController.h"
#include "game/events/BoardRush/BoardRushController.h"
#include "game/events/BuilderBash/BuilderBashController.h"
#include "game/events/CalendarEvent/EventCalendarController.h"
#include "game/events/CashGrab/CashGrabController.h"
#include "game/events/HighRoller/HighRollerController.h"
#include "game/events/LandmarkRush/LandmarkRushController.h"
#include "game/events/RentFrenzy/RentFrenzyController.h"
#include "game/events/RollMatch/RollMatchController.h"

namespace game {

void BuildEventFeatures(GameplaySceneBuild& build) {
  GameManager& hub = build.hub;
  hub.albumController = build.Add<AlbumController>("AlbumController");
  hub.eventCalendarController = build.Add<EventCalendarController>("EventCalendarController");
  hub.boardRushController = build.Add<BoardRushController>("BoardRushController");
  hub.rollMatchController = build.Add<RollMatchController>("RollMatchController");
  hub.cashGrabController = build.Add<CashGrabController>("CashGrabController");
  hub.rentFrenzyController = build.Add<RentFrenzyController>("RentFrenzyController");
  hub.highRollerController = build.Add<HighRollerController>("HighRollerController");
  hub.LandmarkRushController = build.Add<LandmarkRushController>("LandmarkRushController");
  hub.builderBashController = build.Add<BuilderBashController>("BuilderBashController");
}

}  // namespace game

#include "game/events/EventBuild.h"

#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/events/Album/AlbumController.h"
#include "game/events/Album/AlbumViewBuild.h"
#include "game/events/BoardRush/BoardRushController.h"
#include "game/events/BoardRush/BoardRushViewBuild.h"
#include "game/events/BuilderBash/BuilderBashController.h"
#include "game/events/CalendarEvent/EventCalendarController.h"
#include "game/events/CashGrab/CashGrabController.h"
#include "game/events/HighRoller/HighRollerController.h"
#include "game/events/LandmarkRush/LandmarkRushController.h"
#include "game/events/RentFrenzy/RentFrenzyController.h"
#include "game/events/RollMatch/RollMatchController.h"
#include "game/ui/Hub/RightMenu.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Panels/PanelLoadManager.h"

namespace game {

void BuildEventFeatures(GameplaySceneBuild& build) {
  GameManager& hub = build.hub;
  // The events' panels go with the UI shell's other panels when the scene has them.
  engine::GameObject* panels =
      hub.panelLoadManager ? hub.panelLoadManager->panelParentTransform : nullptr;
  UiManager* ui = UiManager::instance();

  auto* album = build.Add<AlbumController>("AlbumController");
  BuildAlbumViews(build.scene, panels, *album);
  album->rewardManager = build.ui.reward;
  hub.albumController = album;
  hub.eventCalendarController = build.Add<EventCalendarController>("EventCalendarController");

  auto* boardRush = build.Add<BoardRushController>("BoardRushController");
  boardRush->_view = BuildBoardRushView(
      build.scene, panels, ui && ui->rightMenu ? ui->rightMenu->boardRushBtn : nullptr);
  boardRush->rewardManager = build.ui.reward;
  hub.boardRushController = boardRush;

  hub.rollMatchController = build.Add<RollMatchController>("RollMatchController");
  hub.cashGrabController = build.Add<CashGrabController>("CashGrabController");
  hub.rentFrenzyController = build.Add<RentFrenzyController>("RentFrenzyController");
  hub.highRollerController = build.Add<HighRollerController>("HighRollerController");
  hub.LandmarkRushController = build.Add<LandmarkRushController>("LandmarkRushController");
  hub.builderBashController = build.Add<BuilderBashController>("BuilderBashController");
}

}  // namespace game

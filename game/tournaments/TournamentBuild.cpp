/*
 * Adds the three tournament controllers to the gameplay scene and gives them their views. Each
 * block follows the same path: the controller is added, takes its process services if it uses any,
 * gets views built under the parents that the UiManager offers, and is published on the hub last.
 * A view is built only where its parent exists, so a controller may run with some of its views
 * absent and has to cope with that.
 */
#include "game/tournaments/TournamentBuild.h"

#include "engine/ui/Button.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardController.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardViewIcon.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardViewPanel.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumBadges.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumController.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumIcon.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumView.h"
#include "game/tournaments/TournamentSingle/TournamentSingleController.h"
#include "game/tournaments/TournamentSingle/TournamentSingleViewPanel.h"
#include "game/tournaments/TournamentSingle/TournamentSingleViewTop.h"
#include "game/ui/Hub/RightMenu.h"
#include "game/ui/Hub/TopMenu.h"
#include "game/ui/Hub/UiManager.h"

namespace game {

void BuildTournamentFeatures(GameplaySceneBuild& build) {
  GameManager& hub = build.hub;
  auto* single = build.Add<TournamentSingleController>("TournamentSingleController");
  // With no UiManager the controller is still added and published; only its views are left out.
  if (UiManager* ui = UiManager::instance()) {
    // The widget sits in the board's top panel, shown and hidden with it.
    if (ui->boardTopPanel != nullptr)
      single->_viewTop = BuildTournamentSingleViewTop(ui->boardTopPanel);
    single->_viewPanel = BuildTournamentSingleViewPanel(build.scene, ui->panelsParent);
  }
  hub.tournamentSingleController = single;

  auto* leaderboard = build.Add<TournamentLeaderboardController>("TournamentLeaderboardController");
  leaderboard->UseServices(build.process);
  if (UiManager* ui = UiManager::instance()) {
    // The icon joins the board's left side row, revealed and hidden with it.
    if (ui->boardLeftPanel != nullptr) {
      // The icon also carries the slot's countdown: without it StartSlotCountdown returns at once,
      // and nothing ends the slot while the scene runs.
      leaderboard->_viewIcon = BuildTournamentLeaderboardViewIcon(ui->boardLeftPanel);
      // The listener holds the bare controller pointer, so the button must not fire once the
      // controller is gone.
      leaderboard->_viewIcon->iconButton->onClick.AddListener(
          [leaderboard] { leaderboard->ClickOnIconButton(); });
    }
    // StartSlotCountdown looks up this panel's time text when a slot starts, so the pointer has to
    // be set before then.
    leaderboard->_viewPanel = BuildTournamentLeaderboardViewPanel(build.scene, ui->panelsParent);
  }
  hub.tournamentLeaderboardController = leaderboard;

  auto* premium = build.Add<TournamentPremiumController>("TournamentPremiumController");
  premium->UseServices(build.process);
  if (UiManager* ui = UiManager::instance();
      ui && ui->rightMenu && ui->rightMenu->tournamentPremiumIcon) {
    // The contest's icon is the right side menu's contest button.
    premium->_viewIcon = BuildTournamentPremiumIcon(ui->rightMenu->tournamentPremiumIcon);
    premium->_viewIcon->iconButton->onClick.AddListener(
        [premium] { premium->ClickOnIconButton(); });
  }
  if (UiManager* ui = UiManager::instance()) {
    premium->_viewPanel = BuildTournamentPremiumView(build.scene, ui->panelsParent);
    premium->rewardInfoPanel = BuildTournamentPremiumRewardInfo(build.scene, ui->panelsParent);
    // The info panel is built with the premium view as an argument, so _viewPanel has to be
    // assigned first.
    premium->infoPanel =
        BuildTournamentPremiumInfo(build.scene, ui->panelsParent, premium->_viewPanel);
  }
  // A small crown icon on the shop button, shown while the player takes part.
  if (UiManager* ui = UiManager::instance(); ui && ui->topMenu && ui->topMenu->ShopBtn)
    premium->AttachCrownIcon(BuildTournamentPremiumSmallIcon(&ui->topMenu->ShopBtn->gameObject()));
  hub.tournamentPremiumController = premium;
}

}  // namespace game

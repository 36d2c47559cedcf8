#pragma once
// The daily tournament's panel, as far as the finished slot needs it: the
// finish view with the final standing (the leading rows and the player's own,
// pinned when it is not among them) and the claim. Closing the panel in any
// way (its claim button, its close button or the dark background) claims.

#include <functional>
#include <string>
#include <vector>

#include "game/core/config/TournamentLeaderboardDataSO.h"
#include "game/tournaments/Records/TournamentLeaderBoardUserView.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class TournamentLeaderboardViewPanel : public BasePanel {
 public:
  // Rows the finish view lists before the pinned own row.
  static constexpr int kShownRows = 8;

  engine::ui::Text* titleText = nullptr;
  engine::ui::Text* rankSummaryText = nullptr;
  std::vector<engine::ui::Text*> rowTexts;
  engine::ui::Text* myRankText = nullptr;
  engine::ui::Button* claimButton = nullptr;
  engine::ui::Button* exitButton = nullptr;

  std::function<void()> clickOnClaimAction;
  // What the finish view shows now (for tests and the look).
  std::vector<TournamentLeaderBoardUserView> shownRows;
  int shownPlayerRank = 0;

  // Fills the finish view: `rows` in rank order, the player's rank and row index.
  void SetFinishPanel(const config::TournamentLeaderboardDataSO::Theme& theme,
                      const std::string& tournamentName,
                      std::vector<TournamentLeaderBoardUserView> rows, int playerRank,
                      int playerIndex, std::function<void()> claimRewardAction);
  // Closes the panel and runs the claim (the claim itself runs once).
  void ClickOnClaim();
};

// Builds the panel (hidden) under `panels`.
TournamentLeaderboardViewPanel* BuildTournamentLeaderboardViewPanel(engine::Scene& scene,
                                                                    engine::GameObject* panels);

}  // namespace game

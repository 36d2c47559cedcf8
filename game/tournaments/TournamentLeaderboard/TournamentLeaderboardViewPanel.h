#pragma once
// The daily tournament's panel: the locked view (how many tokens still enter
// the slot and what each raid earns), the rank view (the standings with the
// player's rank, the milestones collected and the tokens to the next one)
// and the finish view of a finished slot with its claim. The standings are a
// scrolled column of rows kept in a pool that grows and shrinks with each
// fill; the player's own row is pinned under it. Other players' rows offer an
// invite while the player is neither their friend nor has invited them.
//
// Closing the finish view in any way (its claim button, its close button or
// the dark background) claims; the other views just close.

#include <functional>
#include <string>
#include <vector>

#include "game/core/config/TournamentLeaderboardDataSO.h"
#include "game/tournaments/Records/TournamentLeaderBoardUserView.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace game {

// One row of the standings.
struct TournamentLeaderboardRankEleman {
  engine::GameObject* root = nullptr;
  engine::ui::Image* avatarImage = nullptr;
  engine::ui::Text* text = nullptr;
  engine::ui::Button* inviteButton = nullptr;
  TournamentLeaderBoardUserView::Invite invite;

  // Fills the row: the picture, rank, name, score and prizes; the invite
  // button only with an action.
  void SetRankEleman(const TournamentLeaderBoardUserView& row, int rank);
};

class TournamentLeaderboardViewPanel : public BasePanel {
 public:
  enum class View { Locked, Rank, Finish };

  engine::ui::Text* titleText = nullptr;
  engine::ui::Text* rankSummaryText = nullptr;
  // The points of each raid (locked view) or the milestones (rank view).
  engine::ui::Text* infoText = nullptr;
  engine::ui::Text* remainTimeText = nullptr;
  engine::ui::ScrollRect* rowsList = nullptr;
  std::vector<TournamentLeaderboardRankEleman> ranksElemans;
  TournamentLeaderboardRankEleman myrank;
  engine::ui::Button* claimButton = nullptr;
  engine::ui::Button* exitButton = nullptr;

  std::function<void()> clickOnClaimAction;
  // What the panel shows now (for tests and the look).
  View view = View::Locked;
  std::vector<TournamentLeaderBoardUserView> shownRows;
  int shownPlayerRank = 0;
  bool myRankPinned = false;

  // The locked view: `tokensNeeded` still enter the slot; `points` lists what each raid earns.
  void SetPanelLock(const std::string& tournamentName, int tokensNeeded, const std::string& points);
  // The rank view: `rows` in rank order, the player's rank and row index,
  // and the milestone line.
  void SetPanelLeaderBoard(const std::string& tournamentName,
                           std::vector<TournamentLeaderBoardUserView> rows, int playerRank,
                           int playerIndex, const std::string& milestones);
  // The finish view: `rows` in rank order, the player's rank and row index.
  void SetFinishPanel(const config::TournamentLeaderboardDataSO::Theme& theme,
                      const std::string& tournamentName,
                      std::vector<TournamentLeaderBoardUserView> rows, int playerRank,
                      int playerIndex, std::function<void()> claimRewardAction);
  // Closes the panel and runs the claim (the claim itself runs once).
  void ClickOnClaim();
  // The row whose invitation was last tapped offers it no more.
  void InviteSent();

 private:
  int invitingRow_ = -1;
  // Fits the row pool to `count` rows: surplus rows go from the end, new ones join it.
  void FitRows(std::size_t count);
  void FillRows(std::vector<TournamentLeaderBoardUserView> rows, int playerRank, int playerIndex);
};

// Builds the panel (hidden) under `panels`.
TournamentLeaderboardViewPanel* BuildTournamentLeaderboardViewPanel(engine::Scene& scene,
                                                                    engine::GameObject* panels);

}  // namespace game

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

#include "engine/routine/Routine.h"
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
class TournamentPremiumCrownReward;

struct TournamentLeaderboardRankEleman {
  engine::GameObject* root = nullptr;
  engine::ui::Image* avatarImage = nullptr;
  engine::ui::Text* text = nullptr;
  engine::ui::Button* inviteButton = nullptr;
  // The premium contest's crowns of the place, while the player takes part.
  TournamentPremiumCrownReward* crownReward = nullptr;
  TournamentLeaderBoardUserView::Invite invite;

  // Fills the row: the picture, rank, name, score and prizes; the invite
  // button only with an action.
  void SetRankEleman(const TournamentLeaderBoardUserView& row, int rank);
};

class TournamentLeaderboardViewPanel : public BasePanel {
 public:
  enum class View { Locked, Rank, Finish };

  // The token points of each raid, as the rules view lists them.
  struct PointTexts {
    std::string coin, money, diamond, shieldShot, landmarkShot;
    std::string gold;  // the mega heist's gold; empty hides its row
  };
  // The milestone area of the rank view.
  struct MilestoneArea {
    int currentToken = 0;
    int required = 0;
    int currentMilestone = 0;
    int total = 0;
    bool finished = false;
    std::string reward;     // the current milestone's first reward, as shown
    std::string bigReward;  // the big reward's dice, as shown
  };

  engine::ui::Text* titleText = nullptr;
  engine::ui::Text* rankSummaryText = nullptr;
  // The milestones collected and the tokens to the next one (rank view).
  engine::ui::Text* infoText = nullptr;
  engine::ui::Text* remainTimeText = nullptr;
  engine::ui::ScrollRect* rowsList = nullptr;
  std::vector<TournamentLeaderboardRankEleman> ranksElemans;
  TournamentLeaderboardRankEleman myrank;
  engine::ui::Button* claimButton = nullptr;
  engine::ui::Button* exitButton = nullptr;

  // The rules view: what each raid earns.
  engine::GameObject* InfoPanel = nullptr;
  engine::ui::Text* smallHeistGivenTokenCount = nullptr;
  engine::ui::Text* bigHeistGivenTokenCount = nullptr;
  engine::ui::Text* diamondHeistGivenTokenCount = nullptr;
  engine::ui::Text* atackOnSheildGivenTokenCount = nullptr;
  engine::ui::Text* atackSuccessfullGivenTokenCount = nullptr;
  engine::GameObject* megaHeistRow = nullptr;
  engine::ui::Text* megaHeistGivenTokenCount = nullptr;
  // The rank view's own parts, hidden while the rules view shows.
  engine::GameObject* rankPanel = nullptr;
  engine::ui::Image* tournamenFillBarImage = nullptr;
  engine::ui::Button* infoButton = nullptr;
  engine::ui::Button* buttonDeActiveInfo = nullptr;
  // The current milestone's prize, and the big reward of the last milestone.
  engine::ui::Button* extraRewardPanelButton = nullptr;
  engine::GameObject* extraRewardPanel = nullptr;
  engine::ui::Text* rewardAmountExtraPanel = nullptr;
  engine::ui::Button* closeExtraRewardButton = nullptr;
  engine::ui::Button* bigRewardButton = nullptr;
  engine::GameObject* bigRewardPanel = nullptr;
  engine::ui::Text* tournamenDiceBigRewardAmountText = nullptr;
  engine::ui::Button* closeBigRewardButton = nullptr;

  std::function<void()> clickOnClaimAction;
  // What the panel shows now (for tests and the look).
  View view = View::Locked;
  std::vector<TournamentLeaderBoardUserView> shownRows;
  int shownPlayerRank = 0;
  bool myRankPinned = false;
  bool isInfoActive = false;

  // The locked view: `tokensNeeded` still enter the slot; the rules view
  // shows what each raid earns.
  void SetPanelLock(const std::string& tournamentName, int tokensNeeded, const PointTexts& points);
  // The rank view: `rows` in rank order, the player's rank and row index,
  // the rules and the milestone area.
  void SetPanelLeaderBoard(const std::string& tournamentName,
                           std::vector<TournamentLeaderBoardUserView> rows, int playerRank,
                           int playerIndex, const PointTexts& points,
                           const MilestoneArea& milestones);
  // The finish view: `rows` in rank order, the player's rank and row index.
  void SetFinishPanel(const config::TournamentLeaderboardDataSO::Theme& theme,
                      const std::string& tournamentName,
                      std::vector<TournamentLeaderBoardUserView> rows, int playerRank,
                      int playerIndex, std::function<void()> claimRewardAction);
  // Closes the panel and runs the claim (the claim itself runs once).
  void ClickOnClaim();
  // The row whose invitation was last tapped offers it no more.
  void InviteSent();

  void SetPanelInfo(const PointTexts& points);
  // The rules view at once (rank view hidden), and back.
  void OpenInfoPanel();
  void ClosePanelInfo();
  // The info button: to the other view, the rank view closing (0.3 s) before
  // the rules view opens (0.2 s), or the reverse. A tap while one runs is ignored.
  void infoButtonOnclick();
  void OpenPanelInfoWithButton(bool isOpenInfo);
  engine::Routine SwitchBetweenInfoAndRank(bool toInfo);
  void OpenExtraRewardPanel();
  void CloseExtraRewardPanel();
  void OpenBigRewardPanel();
  void CloseBigRewardPanel();
  bool IsSwitching() const { return switchRoutine_.IsRunning(); }

  // Seconds a view's closing takes before it hides.
  static constexpr double kSwitchClose = 0.3;
  static constexpr double kSwitchOpen = 0.2;
  static constexpr double kPrizeViewClose = 1.0;

 private:
  int invitingRow_ = -1;
  engine::RoutineHandle switchRoutine_;
  // Fits the row pool to `count` rows: surplus rows go from the end, new ones join it.
  void FitRows(std::size_t count);
  void FillRows(std::vector<TournamentLeaderBoardUserView> rows, int playerRank, int playerIndex);
  void ClosePrizeView(engine::GameObject* view, engine::ui::Button* closeButton);
};

// Builds the panel (hidden) under `panels`.
TournamentLeaderboardViewPanel* BuildTournamentLeaderboardViewPanel(engine::Scene& scene,
                                                                    engine::GameObject* panels);

}  // namespace game

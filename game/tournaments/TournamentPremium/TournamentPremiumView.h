#pragma once
// The premium contest's panel: the leaderboard (the podium of the first
// three, a scrolled column of rows kept in a pool that grows and shrinks with
// each fill, the player's own strip under it, the countdown, and the collect
// button of a finished contest) or the not-ready view with the text of what
// is missing and its button. Rows of the first three places offer their real
// prize. Player names come from the backend and are shown as plain text:
// their markup is never interpreted; only the crown counts use the crown
// sprite.

#include <functional>
#include <string>
#include <vector>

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

// One leaderboard row.
struct TournamentPremiumRankEleman {
  engine::GameObject* root = nullptr;
  engine::ui::Image* avatarImage = nullptr;
  engine::ui::Text* rankNumText = nullptr;
  engine::ui::Text* nameText = nullptr;
  engine::ui::Text* ItemGot = nullptr;  // the crowns
  engine::ui::Text* prizeText = nullptr;
  engine::ui::Button* realRewardButton = nullptr;
  engine::ui::Button* inviteButton = nullptr;
  std::function<void()> rewardAction;
  TournamentLeaderBoardUserView::Invite invite;

  void SetRankEleman(const TournamentLeaderBoardUserView& row, int rank,
                     std::function<void()> onRewardClick);
};

// One podium place.
struct TournamentPremiumTopRankEleman {
  engine::GameObject* root = nullptr;
  engine::ui::Image* avatarImage = nullptr;
  engine::ui::Text* nameText = nullptr;
  engine::ui::Text* crownText = nullptr;  // "<Sprite=0> " and the crowns

  // `loadAvatar` (may be empty) fills the place's picture.
  void SetEleman(const TournamentLeaderBoardUserView::LoadIcon& loadAvatar, const std::string& name,
                 int crownNum);
};

class TournamentPremiumView : public BasePanel {
 public:
  static constexpr const char* kFinished = "اتمام یافته";

  engine::GameObject* panel = nullptr;
  engine::GameObject* notReadyPanel = nullptr;
  std::vector<TournamentPremiumTopRankEleman> topRankEleman;
  engine::ui::ScrollRect* rowsList = nullptr;
  std::vector<TournamentPremiumRankEleman> ranksElemans;
  TournamentPremiumRankEleman myRank;
  engine::ui::Button* CollectButton = nullptr;
  engine::ui::Text* timerText = nullptr;
  engine::ui::Text* notReadyTimerText = nullptr;
  engine::ui::Text* notReadyPanelText = nullptr;
  engine::ui::Button* notReadyButton = nullptr;
  engine::ui::Button* infoButton = nullptr;
  // A line under the title (the crowns still on their way).
  engine::ui::Text* statusText = nullptr;
  std::function<void()> clickOnNotReadyAction;

  // What the panel shows now (for tests and the look).
  std::vector<TournamentLeaderBoardUserView> shownRows;
  int shownPlayerRank = 0;
  bool myRankShown = false;

  // Fills the leaderboard: `rows` in rank order, the player's rank and row
  // index; `collectReward` (may be empty) makes it the finish view;
  // `onTopRankRewardClick` gets the prize index of a first-three row.
  void SetPanelLeaderBoard(std::vector<TournamentLeaderBoardUserView> rows, int playerRank,
                           int playerIndex, std::function<void()> collectReward,
                           std::function<void(int)> onTopRankRewardClick);
  void SetNotReadyPanel(const std::string& text, std::function<void()> doOnClick);
  void ClickOnNotReadyBtn();
  // The row whose invitation was last tapped offers it no more.
  void InviteSent();

 private:
  void FitRows(std::size_t count);
  int invitingRow_ = -1;
};

// A real prize of the first places: its name, in a popup.
class TournamentPremiumRewardInfo : public BasePanel {
 public:
  engine::ui::Text* rewardName = nullptr;
  void SetPremiumRewardInfo(const std::string& name);
};

// The contest's information page: how crowns are earned and what the first
// places win. Opened from the contest panel's info button.
class TournamentPremiumInfo : public BasePanel {
 public:
  engine::ui::Text* infoText = nullptr;
};

// Builds the panel and the prize popup (hidden) under `panels`.
TournamentPremiumView* BuildTournamentPremiumView(engine::Scene& scene, engine::GameObject* panels);
TournamentPremiumRewardInfo* BuildTournamentPremiumRewardInfo(engine::Scene& scene,
                                                              engine::GameObject* panels);
// Builds the information page (hidden) under `panels`; the view's info button opens it.
TournamentPremiumInfo* BuildTournamentPremiumInfo(engine::Scene& scene, engine::GameObject* panels,
                                                  TournamentPremiumView* view);

}  // namespace game

#pragma once
// The single-player token tournament: an offline event on the board from the
// third city on (city level 2). A few tiles carry tokens; landing on one adds
// the tournament's points per token times the dice multiplier, and a new
// token takes another tile. Points fill a chain of milestones, each paying
// its rewards through the reward panel; the last one pays the big reward and
// ends the tournament. Every tournament has a time limit; when it runs out
// the tournament ends without the big reward. Either way the next one of
// the configured cycle starts at once, and after the last the first comes
// again in a new round.
//
// A landing's points, the milestone and big rewards they owe and the next
// tournament they start are committed together at the landing (the reward
// panel's pending list holds the rewards), so a kill at any moment pays each
// milestone once; the flight and the bar only show what is saved. A landing
// that completes a milestone holds the roll once and releases it once, when
// its animation and every panel it opened are over, whatever tournament runs
// by then.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Features/Tournament/ITournamentSingleController.h"
#include "game/tournaments/TournamentSingle/TournamentSingleModel.h"
#include "sdk/Vevivediv/VevivedivMap.h"

namespace engine {
class GameObject;
}

namespace game {

class IBoardManager;
struct RewardSetRequest;
class TournamentSingleViewPanel;
class TournamentSingleViewTop;
struct SingleAward;

class TournamentSingleController : public engine::Component, public ITournamentSingleController {
 public:
  static constexpr int kCityLevelToOpen = 2;
  static constexpr const char* kTokenAction = "GetTokenAction";
  // Tournaments missed while the game was closed that are reported one by one.
  static constexpr int kMostMissedWindows = 1000;

  IBoardManager* boardManager = nullptr;
  std::unique_ptr<TournamentSingleModel> _model;
  TournamentSingleViewTop* _viewTop = nullptr;
  TournamentSingleViewPanel* _viewPanel = nullptr;
  // The token figure on each token tile.
  std::map<int, engine::GameObject*> tokenCreatedObj;
  int nextClaimableMilestone = 0;
  bool TournamentIsRunning = false;
  bool gettingMilestoneReward = false;

  // ---- ITournamentSingleController ----
  void ActivateTournamentIfTriggered(bool fromUnlockNewCity) override;
  void ActiveTopPanel(bool state) override;

  // The landing action of every token tile.
  void GetTokenAction();
  // Tokens on the saved tiles that are still empty, and new tiles drawn up to
  // the tournament's count.
  void CreateTokenTiles();
  // Up to `countNeeded` new token tiles, none on or next to an old one.
  std::vector<int> GenerateNewTokenTile(int countNeeded, const std::vector<int>& oldTilesIndex);
  // The countdown's end: the tournament ends without its big reward and the
  // next one starts.
  void CompleteByTime();
  void DisableTournament();
  // The top bar's tap: the panel, while the board is idle.
  void OpenPanel();
  // The summed first rewards of each kind of milestones `first` to `last`
  // (Box style when more than one); none when they hold nothing.
  std::optional<RewardSetRequest> MilestoneRewardSet(int first, int last);

 protected:
  void Start() override;
  void OnDestroy() override { *alive_ = false; }

 private:
  void StartOrExpiryCheck();
  // Ends the current tournament (the end events; the big reward's set into
  // `sets` unless by time) and starts the next one.
  void CompleteCurrentTournament(bool finishedByTime, std::vector<RewardSetRequest>& sets);
  void RunNewTournament();
  void RemoveAllTokens();
  void PlaceToken(int index);
  void SetUpTopBar();
  void SetBuildButton(bool on);
  // The progress values the start, end and update events carry.
  VevivedivMap ProgressBody(int64_t duration, bool withRound);
  void SendStartEvents(bool withRound);
  void SendEndEvents();
  void SendUpdateEvent();
  engine::Routine ShowAward(SingleAward award, int fromTile, std::function<void()> after);

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game

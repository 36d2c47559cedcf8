#pragma once
// The daily leaderboard tournament: 24-hour slots that walk the configured
// tournaments in order, each bound to the backend's daily tournament at its
// first successful synchronisation, open from the fourth city on (city level
// 3 or more) to installs whose version unlocks tournaments.
//
// Activation starts, continues or rolls over the slot; a slot ends when its
// countdown runs out, when the scene starts after its end, or when the backend
// reports another tournament. A finished slot the player had entered joins the
// unsettled slots; after a successful synchronisation the standing of each is
// fetched from the backend and its prize queued in the tournament panel's
// finish view. Its claim pays the rank prize through the reward panel once:
// the slot leaves the list in the same commit that hands the prize over, so a
// kill at any moment pays it once (again at the next start if it was not yet
// handed over, never twice).
//
// Scores are signed (TournamentSignature.h) with the signing key setting;
// without one nothing is submitted.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Features/City/HeistItemType.h"
#include "game/core/Features/Tournament/ITournamentLeaderboardController.h"
#include "game/core/config/RewardConfig.h"
#include "game/rewards/RewardEntity/Reward.h"
#include "game/tournaments/Records/TournamentLeaderBoardUserView.h"
#include "game/tournaments/Records/TournamentRecords.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardModel.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardViewPanel.h"

namespace platform {
class DeviceInfo;
}

namespace game {

class ApiEndpoints;
class ServerRequestHandler;
class TournamentLeaderboardViewIcon;
struct RewardSetRequest;
struct ProcessServices;
struct TokenAward;

class TournamentLeaderboardController : public engine::Component,
                                        public ITournamentLeaderboardController {
 public:
  static constexpr const char* kDaily = "daily";
  static constexpr int kCityLevelToOpen = 3;
  // Before the countdown in the panel.
  static constexpr const char* kRemainingTime = "زمان باقیمانده : ";

  // ---- views and model ----
  TournamentLeaderboardViewIcon* _viewIcon = nullptr;
  TournamentLeaderboardViewPanel* _viewPanel = nullptr;
  std::unique_ptr<TournamentLeaderboardModel> _model;

  // ---- state ----
  int nextClaimableMilestoneIndex = 0;
  // The rank from the last score submission; -1 when unknown.
  int onlineRank = -1;
  bool TournamentIsRunning = false;
  bool gettingMilestoneReward = false;
  // The running slot was synchronised with the backend since the component started.
  bool gotDataFromServer = false;
  // Players invited from the leaderboard since the component started.
  std::vector<std::string> inviteSent;

  // The backend client (none: the slots run on the local clock alone).
  void UseServices(const ProcessServices& services);

  // ---- ITournamentLeaderboardController ----
  void ActivateTournamentIfTriggered() override;
  // Adds the raid's tokens (points x the dice multiplier) to the slot and
  // commits them with the milestone rewards they owe; holds the roll until
  // the flight, the bar and those rewards' panels are over.
  void GetToken(bool isShutdown, bool shieldedShutdown, HeistItemType heistItemType,
                bool isFromMegaHeist) override;
  // Keeps the raid's outcome owed under kOwedTokenKey (a list of raids), for
  // the caller's commit.
  void OweToken(bool isShutdown, bool shieldedShutdown, HeistItemType heistItemType,
                bool isFromMegaHeist) override;
  static constexpr const char* kOwedTokenKey = "TournamentLeaderboardOwedTokens";

  // The base points and the origin text of a raid's outcome.
  std::pair<int, std::string> TokenPoints(bool isShutdown, bool shieldedShutdown,
                                          HeistItemType heistItemType, bool isFromMegaHeist) const;
  // The kind and shown amount of the current milestone's first reward; none
  // (logged) for a milestone without rewards or with a reward of no such kind.
  std::optional<std::pair<RewardItems, std::string>> GetRewardTypeAndAmount();
  // The summed first rewards of each kind of milestones `first` to `last`
  // (Box style when more than one); none when they hold nothing.
  std::optional<RewardSetRequest> MilestoneRewardSet(int first, int last, const std::string& name,
                                                     const std::string& header);

  void StartTournament();
  void DisableTournament();
  // Binds the slot to the backend's daily tournament; `onComplete` (may be
  // empty) gets whether that worked (and, for an entered player, the score
  // submission that follows).
  engine::Routine GetOnlineTournamentData(std::function<void(bool)> onComplete);
  // Fetches the standing of every unsettled slot and queues its finish view.
  engine::Routine GetOnlineReward();
  // Submits the running score, signed; `onComplete` may be empty.
  engine::Routine SendTotalTokenOnline(std::function<void(bool)> onComplete);
  // The signature of the running score (tournament id = the bound backend id,
  // value = TotalToken) and the seconds it signed.
  std::pair<std::string, int64_t> SendTransactionToServer();
  // Hands a rank prize to the reward panel, whose hand-over commits the
  // player state (the caller's changes made before included).
  void GetFinishedTournamentReward(const std::string& headerImage, const std::string& eventName,
                                   const config::RewardList& rewards);
  // Game-analytics resource events of the cash and dice granted.
  static void RewardResourceEvents(uint64_t moneyReward, int diceReward,
                                   const std::string& eventName);

  // The rows of a leaderboard reply (the player's own included) and the
  // player's row index.
  std::pair<int, std::vector<TournamentLeaderBoardUserView>> BuildOnlineLeaderboardUsers(
      const TournamentLeaderBoardData& data, int playerScore);

  // The icon's tap (while the board is idle): the locked view before
  // entering, else the standings after the score went out.
  void ClickOnIconButton();
  engine::Routine ClickOnIconIE();
  // The running slot's standings, or none.
  engine::Routine GetLeaderboardDataFromServer(
      std::function<void(std::optional<TournamentLeaderBoardData>)> onCompleted);
  // Fills the rank view from the standings.
  void SetLeaderboardPanel(const TournamentLeaderBoardData& data);
  // The rank the player is shown with: its row's when listed, else the backend's.
  int ShownPlayerRank(const TournamentLeaderBoardData& data, int playerIndex);
  // Invites a listed player as a friend; `onCompleted` gets whether the backend took it.
  engine::Routine SendInviteRequest(std::string userId, std::function<void(bool)> onCompleted);

 protected:
  void Start() override;
  void OnDestroy() override { *alive_ = false; }

 private:
  struct OwedTokens {
    int base = 0;
    std::string from;
    int multiplier = 1;
    int64_t amount = 0;
  };
  static constexpr int64_t kMaxOwedTokens = 1'000'000'000;
  static constexpr std::size_t kMaxOwedRaids = 8;
  // Reads and drops (uncommitted) the owed raid tokens; none when there are none.
  std::optional<OwedTokens> TakeOwedTokens();
  // At the start: tokens a process that died after a raid's collect still owes.
  engine::Routine PayOwedTokensIE();
  // Adds `amount` tokens of a raid's outcome to the slot, commits them with
  // what they owe and plays the award.
  void AwardTokens(int base, const std::string& from, int multiplier, int amount);
  bool Online() const;
  void ScheduleFinishNotification();
  void StartSlotCountdown();
  // The token flight and the icon's bar steps of one award, then `after`.
  engine::Routine AddTournamentToken(TokenAward award, std::function<void()> after);
  void SendUpdateEvent(const std::string& suffix, int rank);
  void ShowRemainingTime();
  // What each raid earns, as the panel's rules view lists it.
  TournamentLeaderboardViewPanel::PointTexts PanelPoints() const;
  // A row's invitation: the waiting panel, the request, and no second invite once sent.
  void InvitePlayer(const std::string& userId, const std::string& name);
  // The finish view of one unsettled slot, queued once per fetched result.
  void QueueFinishView(const UnsettledSlot& slot, const TournamentLeaderBoardResponse& reply);
  // Settles `slot`: pays its prize (if any) and forgets it, in one commit.
  void ClaimFinishedSlot(const UnsettledSlot& slot, int rank);
  // Drops a slot whose prize cannot be fetched any more.
  void DropSlot(const std::string& tournamentId);

  ServerRequestHandler* requests_ = nullptr;
  const ApiEndpoints* endpoints_ = nullptr;
  const platform::DeviceInfo* device_ = nullptr;
  std::string signingKey_;
  engine::RoutineHandle onlineRewardCor_;
  engine::RoutineHandle openingRoutine_;
  engine::RoutineHandle owedTokensRoutine_;
  // Backend ids whose finish view is queued and not yet claimed.
  std::set<std::string> queuedSlots_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game

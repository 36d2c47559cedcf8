// The daily tournament's panel from its icon: before entering, the locked
// view; once entered, the score is submitted (or the slot synchronised)
// first, then the standings are fetched and shown with the player's rank.
// Other players can be invited from their rows.

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/City/INextHeistController.h"
#include "game/core/Features/Ui/IUiNoticePanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/tournaments/Records/LeaderboardRequests.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardController.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardViewIcon.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardViewPanel.h"
#include "game/ui/Notice/NoticeManager.h"
#include "game/ui/Notice/WaitingPanelController.h"
#include "game/ui/Timer/TimerManager.h"

namespace game {
namespace {

// Asks the player to check the internet access: shown when the device is offline or the standings
// did not arrive. The text below asks to try again and is shown when the submission or the
// synchronisation fails.
constexpr const char* kCheckConnection = "لطفا دسترسی خود به اینترنت را بررسی کنید";
constexpr const char* kTryAgain = "مشکلی پیش آمد. لطفا دوباره تلاش کنید";

// Without a notice manager the message is dropped silently, so callers need not test for one.
void Notice(const std::string& text) {
  if (NoticeManager* notice = IUiNoticePanel::Current().noticeManager())
    notice->SetNoticeInfo(text, "باشه", nullptr, nullptr, NoticeButtonColor::Green);
}

// The current milestone's prize as the extra prize view names it.
std::string RewardShownText(const std::pair<RewardItems, std::string>& reward) {
  // Takes the pair from GetRewardTypeAndAmount. Its text is an amount for money, dice and
  // power-ups, so {Dice, "30"} becomes "30 تاس". For albums and pawns it is only a type number,
  // which is why those two show a fixed name and ignore it.
  switch (reward.first) {
    case RewardItems::Money:
      return reward.second + " سکه";
    case RewardItems::Dice:
      return reward.second + " تاس";
    case RewardItems::PowerUp:
      return "دستبرد بزرگ " + reward.second;
    case RewardItems::Album:
      return "بسته کارت";
    case RewardItems::Pawn:
      return "مهره جدید";
    default:
      return reward.second;
  }
}

WaitingPanelController* Waiting() {
  GameManager* hub = GameManager::instance();
  return hub ? hub->waitingPanel : nullptr;
}

}  // namespace

// Opens the locked view at once from local data, or starts the online opening for a player who has
// entered. A press is ignored while no tournament runs or the roll is held; a scene without a
// GameManager does not block it.
void TournamentLeaderboardController::ClickOnIconButton() {
  GameManager* hub = GameManager::instance();
  if (!_model || !TournamentIsRunning || (hub != nullptr && !hub->canRollAgain)) return;
  // One opening at a time.
  if (openingRoutine_.IsRunning()) return;
  TournamentLeaderboardJsonData& doc = *_model->DataJson;
  // Read before CurrentRound is used below, because reading a wrapped index also counts a new
  // round.
  const int index = _model->CurrentTournament();
  if (doc.EnteredTournament) {
    openingRoutine_ = StartCoroutine(ClickOnIconIE());
  } else if (_viewPanel) {
    // The second value is the number of tokens still missing: with 2 collected and 5 needed the
    // panel shows 3.
    _viewPanel->SetPanelLock(_model->EventPersianName(),
                             TournamentLeaderboardModel::kMinimumTokenToEnter - doc.CurrentToken,
                             PanelPoints());
    ShowRemainingTime();
    _viewPanel->OpenPanel();
  }
  outsideevents::Design("Tournament Btn:Leaderboard:" + _model->Tournament(index).name +
                        std::to_string(index + 1) + ":Round" + std::to_string(doc.CurrentRound));
  // The dot goes out and the panel counts as opened on the press itself, whether or not the
  // standings arrive later.
  if (_viewIcon && _viewIcon->noticeDot) _viewIcon->noticeDot->SetActive(false);
  doc.HasOpenedPanel = true;
}

TournamentLeaderboardViewPanel::PointTexts TournamentLeaderboardController::PanelPoints() const {
  const auto& base = _model->DataSO->baseTournamentData;
  TournamentLeaderboardViewPanel::PointTexts points;
  points.coin = std::to_string(base.pointPerCoinHeist);
  points.money = std::to_string(base.pointPerMoneyHeist);
  points.diamond = std::to_string(base.pointPerDiamondHeist);
  points.shieldShot = std::to_string(base.pointPerShieldShutdown);
  points.landmarkShot = std::to_string(base.pointPerShutdown);
  // The gold row only while a mega heist can be won.
  GameManager* hub = GameManager::instance();
  // Otherwise the gold text keeps its default value.
  if (hub && hub->nextHeistController && hub->nextHeistController->IsMegaHeistActive())
    points.gold = std::to_string(base.pointPerGoldHeist);
  return points;
}

void TournamentLeaderboardController::ShowRemainingTime() {
  if (_viewPanel && _viewPanel->remainTimeText)
    _viewPanel->remainTimeText->SetText(
        kRemainingTime + TimerManager::FormatTime(_model->RemainTimeTournament(), 2));
}

// Runs in three steps, each depending on the one before: bring the backend up to date, fetch the
// standings, show them. The waiting panel is open from the first request on, so each exit after
// that point has to close it.
engine::Routine TournamentLeaderboardController::ClickOnIconIE() {
  if (!Online()) {
    Notice(kCheckConnection);
    co_return;
  }
  WaitingPanelController* waiting = Waiting();
  if (waiting) waiting->OpenWaitingPanel("");
  // A step that ends without an answer counts as a failure.
  auto result = std::make_shared<bool>(false);
  auto store = [result](bool ok) { *result = ok; };
  // Either choice ends in a submission for a player who has entered: a confirmed slot needs only
  // the score, an unconfirmed one is synchronised first and submits by itself. The standings
  // fetched next can thus include the latest total.
  engine::Routine step =
      gotDataFromServer ? SendTotalTokenOnline(store) : GetOnlineTournamentData(store);
  co_await step;
  if (!*result) {
    if (waiting) waiting->CloseWaitingPanel();
    Notice(kTryAgain);
    co_return;
  }
  auto standings = std::make_shared<std::optional<TournamentLeaderBoardData>>();
  engine::Routine fetch = GetLeaderboardDataFromServer(
      [standings](std::optional<TournamentLeaderBoardData> data) { *standings = std::move(data); });
  co_await fetch;
  if (waiting) waiting->CloseWaitingPanel();
  // The scene can change during the awaits, so the model and the view are tested again along with
  // the data.
  if (!*standings || !_model || !_viewPanel) {
    Notice(kCheckConnection);
    engine::Log::Warning("Leaderboard data null!");
    co_return;
  }
  SetLeaderboardPanel(**standings);
  _viewPanel->OpenPanel();
}

// Uses requests_ and endpoints_ unchecked, so call it only after Online() has returned true.
engine::Routine TournamentLeaderboardController::GetLeaderboardDataFromServer(
    std::function<void(std::optional<TournamentLeaderBoardData>)> onCompleted) {
  return FetchLeaderboard(
      *requests_, ApiEndpoints::Format(endpoints_->LeaderBoardRanking(), {kDaily}),
      "Get leaderboard failed: ", "Leaderboard json parse failed: ", std::move(onCompleted));
}

void TournamentLeaderboardController::SetLeaderboardPanel(const TournamentLeaderBoardData& data) {
  if (!_model || !_viewPanel) return;
  const TournamentLeaderboardJsonData& doc = *_model->DataJson;
  auto [index, rows] = BuildOnlineLeaderboardUsers(data, doc.TotalToken);
  // The index is the player's place among the built rows, while the rank is the number shown to
  // the player; the view receives both.
  const int rank = ShownPlayerRank(data, index);
  TournamentLeaderboardViewPanel::MilestoneArea milestones;
  milestones.total = static_cast<int>(_model->RunningTournament().milestoneData.size());
  milestones.finished = doc.FinishedMilestones;
  milestones.currentMilestone = doc.CurrentMilestone;
  milestones.currentToken = doc.CurrentToken;
  milestones.required = _model->MilestoneTokenRequired();
  if (auto reward = GetRewardTypeAndAmount()) milestones.reward = RewardShownText(*reward);
  // Only the first dice entry is shown, the same entry that AwardTokens pays as the big reward.
  for (const config::Reward& reward : _model->RunningTournament().bigReward)
    if (const auto* dice = reward.As<config::DiceReward>()) {
      milestones.bigReward = std::to_string(dice->diceAmount) + " تاس";
      break;
    }
  engine::Log::Info("Daily tournament standings: ", rows.size(), " rows");
  _viewPanel->SetPanelLeaderBoard(_model->EventPersianName(), std::move(rows), rank,
                                  std::min(index, 100), PanelPoints(), milestones);
  ShowRemainingTime();
}

// A successful invitation is remembered in inviteSent, so the next time the rows are built the
// player already counts as known.
void TournamentLeaderboardController::InvitePlayer(const std::string& userId,
                                                   const std::string& name) {
  WaitingPanelController* waiting = Waiting();
  if (waiting) waiting->OpenWaitingPanel("");
  StartCoroutine(SendInviteRequest(
      userId, InviteOutcome(waiting, alive_, userId, name, [this](const std::string& id) {
        inviteSent.push_back(id);
        // The row offers no second invitation.
        if (_viewPanel) _viewPanel->InviteSent();
      })));
}

// Not a coroutine itself: when offline, the notice and the callback run during the call, and an
// empty routine is returned for the caller to start.
engine::Routine TournamentLeaderboardController::SendInviteRequest(
    std::string userId, std::function<void(bool)> onCompleted) {
  if (!Online()) {
    Notice(kCheckConnection);
    onCompleted(false);
    return engine::Routine();
  }
  return PostInvite(
      *requests_, ApiEndpoints::Format(endpoints_->InGameInvite(), {userId}),
      [](const std::string& error) { Notice(error); }, std::move(onCompleted));
}

}  // namespace game

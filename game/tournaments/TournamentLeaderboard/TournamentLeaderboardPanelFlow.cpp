// The daily tournament's panel from its icon: before entering, the locked
// view; once entered, the score is submitted (or the slot synchronised)
// first, then the standings are fetched and shown with the player's rank.
// Other players can be invited from their rows.

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Ui/IUiManager.h"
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

constexpr const char* kCheckConnection = "لطفا دسترسی خود به اینترنت را بررسی کنید";
constexpr const char* kTryAgain = "مشکلی پیش آمد. لطفا دوباره تلاش کنید";

void Notice(const std::string& text) {
  if (NoticeManager* notice = IUiManager::Current().noticeManager())
    notice->SetNoticeInfo(text, "باشه", nullptr, nullptr, NoticeButtonColor::Green);
}

WaitingPanelController* Waiting() {
  GameManager* hub = GameManager::instance();
  return hub ? hub->waitingPanel : nullptr;
}

}  // namespace

void TournamentLeaderboardController::ClickOnIconButton() {
  GameManager* hub = GameManager::instance();
  if (!_model || !TournamentIsRunning || (hub != nullptr && !hub->canRollAgain)) return;
  // One opening at a time.
  if (openingRoutine_.IsRunning()) return;
  TournamentLeaderboardJsonData& doc = *_model->DataJson;
  const int index = _model->CurrentTournament();
  if (doc.EnteredTournament) {
    openingRoutine_ = StartCoroutine(ClickOnIconIE());
  } else if (_viewPanel) {
    const auto& base = _model->DataSO->baseTournamentData;
    std::string points = "دستبرد سکه: " + std::to_string(base.pointPerCoinHeist) +
                         "\nدستبرد پول: " + std::to_string(base.pointPerMoneyHeist) +
                         "\nدستبرد الماس: " + std::to_string(base.pointPerDiamondHeist) +
                         "\nحمله به سپر: " + std::to_string(base.pointPerShieldShutdown) +
                         "\nحمله موفق: " + std::to_string(base.pointPerShutdown);
    _viewPanel->SetPanelLock(_model->EventPersianName(),
                             TournamentLeaderboardModel::kMinimumTokenToEnter - doc.CurrentToken,
                             points);
    ShowRemainingTime();
    _viewPanel->OpenPanel();
  }
  IOutsideAnalytics::Current().NewDesignEvent(
      "Tournament Btn:Leaderboard:" + _model->Tournament(index).name + std::to_string(index + 1) +
      ":Round" + std::to_string(doc.CurrentRound));
  if (_viewIcon && _viewIcon->noticeDot) _viewIcon->noticeDot->SetActive(false);
  doc.HasOpenedPanel = true;
}

void TournamentLeaderboardController::ShowRemainingTime() {
  if (_viewPanel && _viewPanel->remainTimeText)
    _viewPanel->remainTimeText->SetText(
        "زمان باقیمانده : " + TimerManager::FormatTime(_model->RemainTimeTournament(), 2));
}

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
  if (!*standings || !_model || !_viewPanel) {
    Notice(kCheckConnection);
    engine::Log::Warning("Leaderboard data null!");
    co_return;
  }
  SetLeaderboardPanel(**standings);
  _viewPanel->OpenPanel();
}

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
  const int rank = ShownPlayerRank(data, index);
  const int total = static_cast<int>(_model->RunningTournament().milestoneData.size());
  std::string milestones;
  if (doc.FinishedMilestones) {
    milestones = std::to_string(total) + " از " + std::to_string(total) + " جایزه دریافت شده است";
  } else {
    milestones = std::to_string(doc.CurrentMilestone) + " از " + std::to_string(total) +
                 " جایزه دریافت شده است\n" +
                 std::to_string(_model->MilestoneTokenRequired() - doc.CurrentToken) +
                 " باقی مانده";
  }
  engine::Log::Info("Daily tournament standings: ", rows.size(), " rows");
  _viewPanel->SetPanelLeaderBoard(_model->EventPersianName(), std::move(rows), rank,
                                  std::min(index, 100), milestones);
  ShowRemainingTime();
}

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

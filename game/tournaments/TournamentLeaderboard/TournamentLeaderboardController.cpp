/*
 * Runs the life of a daily slot: start, countdown, end and roll-over to the next one. Start builds
 * the model and calls ActivateTournamentIfTriggered, which either continues the live slot or files
 * the finished one under the unsettled slots, resets the document and moves on to the slot that
 * covers the present time. StartTournament then sets up the icon, the countdown and the
 * notification, and synchronises with the backend. When the countdown ends, it disables the
 * tournament and activates again, which closes the loop. TournamentIsRunning guards that loop, so
 * it has to be cleared before each new activation.
 */
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardController.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Ui/INotificationManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/ProcessServices.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardViewIcon.h"
#include "game/ui/Notice/NoticeManager.h"
#include "game/ui/Timer/TimerManager.h"
#include "platform/device/DeviceInfo.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

// Until this is called the three service pointers stay null and the signing key stays empty, so it
// belongs before Start.
void TournamentLeaderboardController::UseServices(const ProcessServices& services) {
  requests_ = services.requests;
  endpoints_ = services.endpoints;
  device_ = services.device;
  signingKey_ = services.tournamentSigningKey;
}

void TournamentLeaderboardController::Start() {
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  try {
    // The model's constructor throws when the tournament list is missing or empty. _model then
    // stays null, and activation returns at its first test.
    _model = std::make_unique<TournamentLeaderboardModel>(*data);
  } catch (const std::logic_error& e) {
    engine::Log::Error(e.what());
    return;
  }
  // Activation comes first, so that owed tokens meet a slot that has already been rolled over
  // instead of one that has ended.
  ActivateTournamentIfTriggered();
  StartCoroutine(owedTokensRoutine_, PayOwedTokensIE());
}

void TournamentLeaderboardController::ActivateTournamentIfTriggered() {
  // A running slot is left alone, which makes repeated calls harmless.
  if (!_model || TournamentIsRunning) return;
  DataManager& data = _model->dataManager();
  if (data.GetCityLevel() < kCityLevelToOpen ||
      !data.CanUseFeature(DataManager::FeatureUnlockVersion::Tournament)) {
    DisableTournament();
    return;
  }
  if (_model->IsTournamentActive()) {
    StartTournament();
    return;
  }

  // The slot is over: roll over.
  TournamentLeaderboardJsonData& doc = *_model->DataJson;
  // The score, bot seed and difficulty are copied here because the reset below wipes or replaces
  // the slot's state. A slot the player never entered leaves no prize behind.
  if (doc.EnteredTournament) {
    TournamentLeaderboardJsonData::TournamentLeaderboardFinishReward finish;
    finish.TournamentIndex = _model->CurrentTournament();
    finish.TotalToken = doc.TotalToken;
    finish.BotRandomSeed = doc.BotRandomSeed;
    finish.BotDifficulty = doc.botDifficulty;
    // Every entered slot waits for its own prize, even while an earlier one is unclaimed.
    _model->unsettled.Add({doc.CurrentOnlineTournamentId, finish});
  }
  // Has to follow the Add above: it copies the list's last slot into the document and saves the
  // list.
  _model->SyncPendingPrize();
  // The backend id goes as well, so the new slot does not keep the binding of the old one.
  doc.CurrentOnlineTournamentId.clear();
  doc.CurrentMilestone = 0;
  doc.CurrentToken = 0;
  doc.TotalToken = 0;
  doc.HasOpenedPanel = false;
  doc.FinishedMilestones = false;
  doc.EnteredTournament = false;

  const engine::DateTime now = _model->Now();
  while (true) {
    _model->SetCurrentTournament(_model->CurrentTournament() + 1);
    // Stepping by whole days keeps the slot's time of day. If the slot ended Monday 10:00 and it
    // is now Wednesday 12:00, the ends Tuesday 10:00 and Wednesday 10:00 are reported as missed,
    // and the loop stops at Thursday 10:00.
    doc.ExpireTime = doc.ExpireTime.AddHours(24);
    if (now < doc.ExpireTime) break;
    // That slot went by entirely.
    const std::string name = _model->RunningTournament().name;
    Vevivediv::SendDesignEvent(
        "LiveOps", "LeaderboardTournament/" + name + "/Missed",
        {{"Duration", 86400},
         {"TournamentStartDate",
          doc.ExpireTime.AddHours(-24).ToUniversalTime().ToRoundTripString()},
         {"TournamentEndDate", doc.ExpireTime.ToUniversalTime().ToRoundTripString()},
         {"MaxTokens", _model->MaxTokens()},
         {"Round", doc.CurrentRound}});
  }
  const int index = _model->CurrentTournament();
  const std::string name = _model->Tournament(index).name;
  // Sent after the loop, so the duration is what is left of the slot, not a full day: from
  // Wednesday 12:00 to Thursday 10:00 it is 79200 seconds.
  Vevivediv::SendDesignEvent("LiveOps", "LeaderboardTournament/" + name + "/Start",
                             {{"Duration", _model->RemainSeconds()},
                              {"Score", doc.TotalToken},
                              {"Rank", TournamentLeaderboardModel::kStartRank},
                              {"MaxTokens", _model->MaxTokens()},
                              {"City", data.GetCityLevel()},
                              {"Round", doc.CurrentRound}});
  if (GameManager* hub = GameManager::instance(); hub && hub->vevivedivScript)
    hub->vevivedivScript->SendPlayerSnapshot("TournamentLeaderboard/" + name + "/Start");
  StartTournament();
}

void TournamentLeaderboardController::StartTournament() {
  // Set before the countdown starts, because a countdown with no time left ends inside the call
  // and must be able to clear the flag again.
  TournamentIsRunning = true;
  TournamentLeaderboardJsonData& doc = *_model->DataJson;
  nextClaimableMilestoneIndex = doc.CurrentMilestone;
  const int index = _model->CurrentTournament();
  if (_viewIcon) {
    // Before entry the bar fills towards the entry minimum, afterwards towards the current
    // milestone. The last argument is true until the panel has been opened in this slot.
    _viewIcon->SetProgressPanel(_model->GetTheme(index), index, doc.CurrentToken,
                                doc.EnteredTournament
                                    ? _model->MilestoneTokenRequired()
                                    : TournamentLeaderboardModel::kMinimumTokenToEnter,
                                !doc.HasOpenedPanel);
  }
  // A countdown with no time left ends here, and its end re-enters activation.
  StartSlotCountdown();
  if (GameManager* hub = GameManager::instance(); hub && hub->notificationManager)
    hub->notificationManager->ResetNotification(NotificationType::FinishLeaderboardTournament);
  if (_viewIcon) {
    if (doc.EnteredTournament) {
      _viewIcon->SetLock(false, false);
      _viewIcon->SetActive(true);
      ScheduleFinishNotification();
      // The rank is unknown until a score has been submitted, and -1 stands for that in both the
      // icon and onlineRank.
      _viewIcon->UpdateRank(-1, false);
      onlineRank = -1;
    } else {
      _viewIcon->SetLock(true, false);
      _viewIcon->SetActive(true);
    }
  } else if (doc.EnteredTournament) {
    ScheduleFinishNotification();
    onlineRank = -1;
  }
  // The reply arrives later, so the model is tested again. The handle check keeps a second reward
  // fetch from starting while one is still running.
  StartCoroutine(GetOnlineTournamentData([this](bool result) {
    if (result && _model && _model->HasOnlineReward() && !onlineRewardCor_.IsRunning())
      onlineRewardCor_ = StartCoroutine(GetOnlineReward());
  }));
}

void TournamentLeaderboardController::StartSlotCountdown() {
  if (_viewIcon == nullptr) return;
  // The panel's countdown follows the icon's, second by second.
  if (_viewPanel && _viewPanel->remainTimeText) {
    engine::ui::Text* panelTime = _viewPanel->remainTimeText;
    // Hooked up before StartTimer, so the panel also gets the first text.
    _viewIcon->onTimerText = [panelTime](const std::string& text) {
      panelTime->SetText(std::string(TournamentLeaderboardController::kRemainingTime) + text);
    };
  }
  // DisableTournament must come first: with TournamentIsRunning still true, the activation would
  // return without rolling the slot over.
  _viewIcon->StartTimer(_model->RemainTimeTournament(), [this] {
    DisableTournament();
    ActivateTournamentIfTriggered();
  });
}

void TournamentLeaderboardController::DisableTournament() {
  // Cleared even without an icon, since activation depends on the flag alone.
  TournamentIsRunning = false;
  if (_viewIcon) _viewIcon->SetActive(false);
}

void TournamentLeaderboardController::ScheduleFinishNotification() {
  GameManager* hub = GameManager::instance();
  if (hub == nullptr || hub->notificationManager == nullptr) return;
  // Timed for the slot's end, so ExpireTime must already belong to the current slot, as it does
  // after the roll-over loop.
  hub->notificationManager->AddNotification(
      NotificationType::FinishLeaderboardTournament, "پایان تورنومنت",
      "تورنومنت " + _model->EventPersianName() + " به پایان رسید. بیا تو بازی و رتبه ت رو ببین.",
      NotificationIcon::RewardBox, _model->ExpireTime(), true);
}

}  // namespace game

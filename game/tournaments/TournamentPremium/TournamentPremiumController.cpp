/*
 * Runs the premium contest in a scene: it brings the contest's data from the server into the saved
 * document, compares its finish time with the clock, and switches the icon, crowns, countdown and
 * popup to match. Start waits for the login and calls CheckForTournament, which leads through
 * AfterGettingServerData to StartTournament or DisableTournament. A tap on the icon takes its own
 * path and fetches the data if it is not there yet. UseServices has to run before Start, which
 * passes the services on. Replies, timers and popups come back later, so their callbacks test
 * alive_ before they touch the controller.
 */
#include "game/tournaments/TournamentPremium/TournamentPremiumController.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/backend/Server/APIManager.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/ReplyRecords.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "game/core/Features/Ui/IAccountPanels.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/Features/Ui/IUiNoticePanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/ProcessServices.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumIcon.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumTimeManager.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumView.h"
#include "game/ui/Notice/NoticeManager.h"
#include "game/ui/Notice/WaitingPanelController.h"
#include "game/ui/Panels/ReservePanelInfo.h"
#include "game/ui/Timer/TimerManager.h"
#include "platform/device/DeviceInfo.h"

namespace game {

void TournamentPremiumController::UseServices(const ProcessServices& services) {
  requests_ = services.requests;
  endpoints_ = services.endpoints;
  device_ = services.device;
  connection_ = services.connection;
  signingKey_ = services.tournamentSigningKey;
}

// With no DataManager, or when the model's constructor throws, _model stays null; entry points
// such as Start and CheckForTournament test it and return early.
void TournamentPremiumController::Awake() {
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  try {
    _model = std::make_unique<TournamentPremiumModel>(*data);
  } catch (const std::logic_error& e) {
    engine::Log::Error(e.what());
    return;
  }
}

void TournamentPremiumController::Start() {
  if (!_model) return;
  // The time manager gets its services and the game's clock before the coroutine starts, because
  // CheckForTournament asks it for the contest once the login is over.
  TournamentPremiumTimeManager::Use(requests_, endpoints_, device_, &_model->dataManager().Clock());
  StartCoroutine(StartAfterLogin());
}

// Callbacks hold a weak_ptr to this flag. The value false covers the time from here to the
// destructor, an expired pointer the time after it, so both are tested.
void TournamentPremiumController::OnDestroy() {
  *alive_ = false;
}

engine::Routine TournamentPremiumController::StartAfterLogin() {
  // The contest is fetched with the login's token: a login in progress is
  // waited for first.
  engine::Routine login = APIManager::WaitForLogin();
  co_await login;
  CheckForTournament();
}

bool TournamentPremiumController::Online() const {
  return requests_ != nullptr && endpoints_ != nullptr && endpoints_->HasServer() &&
         device_ != nullptr && device_->NetworkReachable();
}

// Stricter than TournamentIsRunning: a contest also runs for a player who has not signed up, but
// crowns and rank need the city requirement, the sign-up, server data and time left. At exactly
// FinishTime the answer is already false.
bool TournamentPremiumController::IsActive() {
  if (!_model) return false;
  const TournamentPremiumJsonData& doc = *_model->DataJson;
  return _model->isPassedCityRequire() && _model->isSignedUp() && doc.GotServerData &&
         _model->Now() < doc.FinishTime;
}

std::string TournamentPremiumController::GetTournamentId() {
  return _model ? _model->DataJson->TournamentId : std::string();
}

void TournamentPremiumController::CheckForTournament() {
  if (!_model) return;
  // A repeated call during a running contest restarts nothing; it only offers the popup until that
  // has been seen.
  if (TournamentIsRunning) {
    if (!_model->DataJson->SeenPopup) AutoOpenPanel();
    return;
  }
  if (TournamentPremiumTimeManager::IsInitialized()) {
    UpdateTournamentOfflineData();
    AfterGettingServerData();
    return;
  }
  if (_model->dataManager().GetUserAuthToken().empty()) {
    // Not logged in: the saved contest decides.
    AfterGettingServerData();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  StartCoroutine(
      fetch_, TournamentPremiumTimeManager::GetOnlineTournamentPremiumData([this, alive](bool ok) {
        if (auto live = alive.lock(); !live || !*live) return;
        // After a failed fetch the document stays as it was and the saved finish time decides, so
        // a contest already known can still run offline.
        if (ok) UpdateTournamentOfflineData();
        AfterGettingServerData();
      }));
}

void TournamentPremiumController::UpdateTournamentOfflineData() {
  TournamentPremiumJsonData& doc = *_model->DataJson;
  const std::string id = TournamentPremiumTimeManager::GetTournamentId();
  if (doc.TournamentId != id) {
    // The stored contest's end rewards are settled before it is replaced.
    if (!doc.TournamentId.empty() && doc.GotServerData && !doc.ReceivedReward) {
      // The old id must be stored before the assignment below overwrites it. A contest that never
      // got server data, or whose reward was received, is not listed.
      _model->state.UnsettledTournamentIds.push_back(doc.TournamentId);
      _model->SaveState();
    }
    // The flag belongs to one contest, so a new id clears it; with the same id it stays and the
    // popup does not return after a fetch.
    doc.SeenPopup = false;
  }
  doc.FinishTime = TournamentPremiumTimeManager::GetLocalFinishTime();
  doc.TournamentId = id;
  doc.GotServerData = true;
  // Only a contest with time left is reset to unclaimed. Reading a finished one again keeps the
  // flag, so a reward already received is not marked as open.
  if (_model->Now() < doc.FinishTime) doc.ReceivedReward = false;
}

void TournamentPremiumController::AfterGettingServerData() {
  if (_model->DataJson->GotServerData) {
    // A contest that ended while the game was closed gets its finish check here, since no
    // countdown ran out for it in this scene.
    CheckForFinishedTournament();
    if (_model->Now() < _model->DataJson->FinishTime) {
      StartTournament();
      return;
    }
  }
  DisableTournament();
}

void TournamentPremiumController::StartTournament() {
  // Set for a player who has not signed up as well. ResumeAfterSignUp calls this method a second
  // time for the same contest, so its steps must bear repeating.
  TournamentIsRunning = true;
  // The fourth argument is true when the contest starts from the saved document alone, because the
  // time manager then holds no online data.
  if (_viewIcon)
    _viewIcon->SetIconState(true, _model->isPassedCityRequire(), _model->isSignedUp(),
                            !TournamentPremiumTimeManager::IsInitialized(), nullptr);
  // UpdateIconRank logs an error for an inactive contest, so it is called only in this branch.
  if (IsActive()) {
    SetAllCrownState(true);
    UpdateIconRank();
  } else {
    SetAllCrownState(false);
  }
  StartCountdown();
  SendAllPendingCrownTokens(nullptr);
  if (!_model->DataJson->SeenPopup) AutoOpenPanel();
}

void TournamentPremiumController::StartCountdown() {
  // The timer belongs to the icon: without one, the panel's times are not updated either.
  if (_viewIcon == nullptr) return;
  // The panel's countdowns follow the icon's, second by second; a finish
  // view keeps its "finished" line.
  if (TournamentPremiumView* view = _viewPanel) {
    _viewIcon->onTimerText = [view](const std::string& text) {
      // A showing CollectButton is what marks the finish view. The not-ready text has no such test
      // and gets the bare time, without the kRemainingTime prefix.
      const bool finishView = view->CollectButton && view->CollectButton->gameObject().activeSelf();
      if (view->timerText && !finishView) view->timerText->SetText(kRemainingTime + text);
      if (view->notReadyTimerText) view->notReadyTimerText->SetText(text);
    };
  }
  std::weak_ptr<bool> alive = alive_;
  _viewIcon->StartTimer(_model->TimeRemaining(), [this, alive] {
    if (auto live = alive.lock(); !live || !*live) return;
    // The contest is switched off first, so TournamentIsRunning is false and the crowns are down
    // before the finish check runs.
    DisableTournament();
    CheckForFinishedTournament();
  });
}

// Changes only the running flag and the display. The document keeps the contest's id and finish
// time, which later checks still read.
void TournamentPremiumController::DisableTournament() {
  // The contest no longer runs in this scene; a later check may start the next one.
  TournamentIsRunning = false;
  if (_viewIcon)
    _viewIcon->SetIconState(false, _model->isPassedCityRequire(), _model->isSignedUp(),
                            !TournamentPremiumTimeManager::IsInitialized(), nullptr);
  SetAllCrownState(false);
}

void TournamentPremiumController::AttachCrownIcon(engine::GameObject* smallIcon) {
  if (smallIcon == nullptr) return;
  crownIcons.push_back(smallIcon);
  // An icon attached after the contest started takes the present state here; later changes reach
  // it through SetAllCrownState.
  smallIcon->SetActive(IsActive());
}

void TournamentPremiumController::SetAllCrownState(bool state) {
  for (engine::GameObject* icon : crownIcons)
    if (icon) icon->SetActive(state);
}

void TournamentPremiumController::UpdateIconRank() {
  // Rank -1 with offline true stands for having no rank. The early exits and failed replies below
  // pass it, so the icon is told rather than left with an earlier rank.
  auto show = [this](int rank, bool offline) {
    if (_viewIcon) _viewIcon->UpdateRank(rank, offline);
  };
  if (!IsActive()) {
    engine::Log::Error("Update rank tournament premium must not be called if it is inactive!");
    show(-1, true);
    return;
  }
  const std::string id = _model->DataJson->TournamentId;
  if (id.empty()) {
    engine::Log::Error("Tournament Id is null. cannot get rank from server!");
    show(-1, true);
    return;
  }
  if (!Online()) {
    show(-1, true);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  StartCoroutine(requests_->GetRequest(
      ApiEndpoints::Format(endpoints_->GetTournamentPremiumRank(), {id}),
      [show, alive](const ServerReply& reply) {
        // `show` captures the controller, so this test must come before any call to it.
        if (auto live = alive.lock(); !live || !*live) return;
        engine::Log::Info("Get premium leader board rank data successful: ",
                          ServerRequestHandler::ParsedReplyForLog(reply));
        std::string error;
        auto parsed = ReadReplyRecord<TournamentPremiumUserRank>(reply, &error);
        if (!parsed) {
          engine::Log::Error("Premium leader board rank json parse failed: ", error);
          show(-1, true);
          return;
        }
        show(parsed->data.rank, false);
      },
      [show, alive](const std::string& error) {
        if (auto live = alive.lock(); !live || !*live) return;
        engine::Log::Error("Get premium leader board rank  failed: ", error);
        show(-1, true);
      },
      true));
}

void TournamentPremiumController::ShowNotice(const std::string& text, std::function<void()> ok) {
  NoticeManager* notice = IUiNoticePanel::Current().noticeManager();
  if (notice == nullptr) {
    engine::Log::Warning("Premium contest: no notice to show \"", text, "\"");
    // With no notice to tap, ok runs at once, so whatever should follow the notice still happens.
    if (ok) ok();
    return;
  }
  notice->SetNoticeInfo(text, "باشه", std::move(ok), nullptr, NoticeButtonColor::Green);
}

void TournamentPremiumController::ReserveNotice(const std::string& text,
                                                std::function<void()> onShown,
                                                std::function<void()> ok) {
  GameManager* hub = GameManager::instance();
  NoticeManager* notice = IUiNoticePanel::Current().noticeManager();
  if (hub == nullptr || hub->panelManager == nullptr || notice == nullptr) {
    engine::Log::Warning("Premium contest: no popup queue to show \"", text, "\"");
    // Unlike ShowNotice, this calls neither onShown nor ok. A seen flag set in onShown therefore
    // stays unset, and the popup can be offered again.
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  hub->panelManager->AddPanelToReserve(ReservePanelInfo(
      notice,
      [notice, alive, text, onShown, ok] {
        if (auto live = alive.lock(); !live || !*live) return;
        // ShowNotice fills the same notice, so the text and buttons are set when this popup's turn
        // comes; set at queue time, they could be overwritten while it waits.
        if (notice->DescriptionText) notice->DescriptionText->SetText(text);
        if (notice->ButtonText) notice->ButtonText->SetText(NoticeManager::kOkCaption);
        notice->gameObject().SetActive(true);
        notice->SetOkButtonAction(ok);
        notice->SetCloseButtonAction(nullptr);
        notice->SetButtonColor(NoticeButtonColor::Green);
        if (onShown) onShown();
      },
      SceneType::Board, false, true));
}

void TournamentPremiumController::AutoOpenPanel() {
  if (!_model || !_model->isPassedCityRequire()) return;
  // The not-signed-up popup offers the sign-up; without one the icon's look
  // and its tap say what is missing.
  GameManager* hub = GameManager::instance();
  if (!_model->isSignedUp() && (hub == nullptr || hub->accountPanels == nullptr)) return;
  // Without the contest's own panel or a queue, the popup falls back to the shared notice: the
  // time left for a signed-up player, the sign-up offer for another.
  if (_viewPanel == nullptr || hub == nullptr || hub->panelManager == nullptr) {
    const std::string text =
        _model->isSignedUp() ? "مسابقه جایزه نقدی شروع شد! با هر خرید تاج بگیر.\n" +
                                   TimerManager::FormatTime(_model->TimeRemaining(), 2) + " مانده"
                             : std::string(kSignUpText);
    ReserveNotice(
        text, [this] { _model->DataJson->SeenPopup = true; },
        _model->isSignedUp() ? std::function<void()>() : OpenSignUpAction());
    return;
  }
  // One popup queued per contest and scene; it counts as seen once it shows.
  if (popupQueuedFor_ == _model->DataJson->TournamentId) return;
  // Set before the standings are requested, so a second check during the request, when SeenPopup
  // is still false, stops at the line above.
  popupQueuedFor_ = _model->DataJson->TournamentId;
  std::weak_ptr<bool> alive = alive_;
  auto queue = [this, alive](std::function<void()> fill) {
    // The hub and the panel are looked up again because this may run only when the standings
    // arrive, well after the checks above.
    GameManager* h = GameManager::instance();
    if (h == nullptr || h->panelManager == nullptr || _viewPanel == nullptr) return;
    h->panelManager->AddPanelToReserve(ReservePanelInfo(
        _viewPanel,
        [this, alive, fill] {
          if (auto live = alive.lock(); !live || !*live) return;
          _model->DataJson->SeenPopup = true;
          fill();
        },
        SceneType::Board, false, true));
  };
  if (!_model->isSignedUp()) {
    queue([this] { _viewPanel->SetNotReadyPanel(kSignUpText, OpenSignUpAction()); });
    return;
  }
  // The signed-up player's popup is the contest's standings.
  StartCoroutine(GetLeaderboardRankingFromServer(
      [this, alive, queue](std::optional<TournamentLeaderBoardData> data) {
        if (auto live = alive.lock(); !live || !*live) return;
        if (!data) {
          engine::Log::Warning("Leaderboard premium data null for pop up!");
          // Clearing the mark lets a later check try again; if it stayed, this contest's popup
          // would not be queued again in this scene.
          popupQueuedFor_.clear();
          return;
        }
        // The standings are copied into the closure, since the popup may show after this callback
        // has returned.
        queue([this, standings = *data] {
          SetLeaderboardPanel(standings);
          if (_viewPanel->statusText) _viewPanel->statusText->SetText("");
        });
      }));
}

std::function<void()> TournamentPremiumController::OpenSignUpAction() {
  std::weak_ptr<bool> alive = alive_;
  // The hub and the account panels are tested at the tap, because the action may wait in a popup
  // for a while. The alive flag is tested once more after the sign-up, which can end later than
  // the controller.
  return [this, alive] {
    GameManager* hub = GameManager::instance();
    if (auto live = alive.lock(); !live || !*live || hub == nullptr || !hub->accountPanels) return;
    hub->accountPanels->OpenSignUp([this, alive] {
      if (auto live = alive.lock(); !live || !*live) return;
      ResumeAfterSignUp();
    });
  };
}

void TournamentPremiumController::ResumeAfterSignUp() {
  // Without a completed sign-up nothing changes. A running contest goes straight to
  // StartTournament, because CheckForTournament would return early for it and leave the crowns
  // hidden.
  if (!_model || !_model->isSignedUp()) return;
  // The contest now runs for the player: its icon, crowns and standings.
  if (TournamentIsRunning)
    StartTournament();
  else
    CheckForTournament();
  // This is the same path as a tap, so the canRollAgain and city tests apply here too.
  ClickOnIconButton();
}

void TournamentPremiumController::ClickOnIconButton() {
  GameManager* hub = GameManager::instance();
  // A tap is ignored while canRollAgain is false; with no GameManager that test is skipped.
  if (!_model || (hub != nullptr && !hub->canRollAgain)) return;
  if (!_model->isPassedCityRequire() || !_model->isSignedUp()) {
    // Past the city requirement the view's button opens the sign-up.
    const bool signUp = _model->isPassedCityRequire();
    // Before the city requirement the player reads kSoonText and the button gets no action; past
    // it but not signed up, kSignUpText comes with the sign-up action.
    const char* text = signUp ? kSignUpText : kSoonText;
    if (_viewPanel) {
      _viewPanel->SetNotReadyPanel(text, signUp ? OpenSignUpAction() : nullptr);
      _viewPanel->OpenPanel();
    } else {
      ShowNotice(text);
    }
    return;
  }
  WaitingPanelController* waiting = hub ? hub->waitingPanel : nullptr;
  if (waiting) waiting->OpenWaitingPanel("");
  if (TournamentPremiumTimeManager::IsInitialized()) {
    OpenPanel();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  StartCoroutine(
      fetch_,
      TournamentPremiumTimeManager::GetOnlineTournamentPremiumData([this, alive, waiting](bool ok) {
        if (auto live = alive.lock(); !live || !*live) return;
        if (!ok) {
          // The waiting panel opened above must be closed before the notice shows, as nothing else
          // on this path closes it. After a successful fetch it is still open when OpenPanel takes
          // over.
          if (waiting) waiting->CloseWaitingPanel();
          ShowNotice(kCheckConnection);
          return;
        }
        // The document is brought up to date first, because the rank request below takes the
        // contest id from it and IsActive its finish time.
        UpdateTournamentOfflineData();
        StartCountdown();
        if (_viewIcon)
          _viewIcon->SetIconState(true, _model->isPassedCityRequire(), _model->isSignedUp(),
                                  !TournamentPremiumTimeManager::IsInitialized(), nullptr);
        UpdateIconRank();
        OpenPanel();
      }));
}

}  // namespace game

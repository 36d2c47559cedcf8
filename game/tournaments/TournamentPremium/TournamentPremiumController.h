#pragma once
// The premium crown contest: a cash-prize contest run by the backend, open
// to signed-up players from the fourth city on (city level above 2). It
// learns the running contest from TournamentPremiumTimeManager and keeps its
// id and end in the saved document, so a contest goes on offline; it runs
// the board icon with its rank and countdown, shows the contest once by
// itself, fetches the final standing when a contest is over and pays the
// rank's prize once through the reward panel (the settling and the prize go
// in one commit).
//
// Crowns (bought packs and the community chest) are queued in the document
// and sent one signed request per earning (TournamentPremiumCrowns.cpp).
// Each earning's signed seconds are saved before its request goes out and
// reused when it is sent again after a restart, so the backend, which counts
// a signature once, counts every earning exactly once. Failures that are not
// a refusal (a time-out, a server error, a refused timestamp) are retried
// with backoff and signed anew with the server clock; a lost connection or a
// missing login ends the run with the queue kept.
//
// The icon's tap opens the contest's panel: the not-ready view with what is
// missing, or, once the queued crowns went out, the standings with the
// player's true rank and the real prizes of the first places.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/core/config/RewardConfig.h"
#include "game/tournaments/Records/TournamentLeaderBoardUserView.h"
#include "game/tournaments/Records/TournamentRecords.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumModel.h"

namespace engine {
class GameObject;
}
namespace platform {
class DeviceInfo;
}

namespace game {

class APIManager;
class ApiEndpoints;
class CheckConnection;
class ServerRequestHandler;
class TournamentPremiumIcon;
class TournamentPremiumInfo;
class TournamentPremiumRewardInfo;
class TournamentPremiumView;
struct ProcessServices;

class TournamentPremiumController : public engine::Component, public ITournamentPremiumController {
 public:
  static constexpr const char* kCheckConnection = "لطفا دسترسی خود به اینترنت را بررسی کنید";
  static constexpr const char* kSoonText =
      "مسابقه‌ی جایزه نقدی از شهر چهارم بازی فعال خواهد "
      "شد";
  // Before the countdown in the panel.
  static constexpr const char* kRemainingTime = "زمان باقیمانده : ";
  static constexpr const char* kSignUpText = "با وارد کردن شماره همراه خود میتوانید وارد شوید";
  static constexpr const char* kWinnerText =
      "تبریک! شما برنده جایزه نقدی مسابقه شدید. همکاران ما طی 3 روز آتی جهت دریافت جایزه با شما "
      "تماس خواهند گرفت.";
  // The backend's refusal of a timestamp outside its window (retried, signed anew).
  static constexpr const char* kTimestampRefused = "زمان درخواست نامعتبر است.";
  // Tries of one earning after a failure that is not a refusal, and the first wait.
  static constexpr int kMaxRetries = 3;
  static constexpr double kFirstRetrySeconds = 2;

  static constexpr const char* kStandingsFailed = "مشکلی در گرفتن اطلاعات رقابت پیش آمد";
  static constexpr const char* kCrownsPending =
      "تاج‌های اخیر شما هنوز ثبت نشده‌اند";

  TournamentPremiumIcon* _viewIcon = nullptr;
  TournamentPremiumView* _viewPanel = nullptr;
  TournamentPremiumRewardInfo* rewardInfoPanel = nullptr;
  // The contest's information page (opened from the panel's info button).
  TournamentPremiumInfo* infoPanel = nullptr;
  // Real-prize names by position (none before the first fetch and after a failed one).
  std::optional<std::vector<std::string>> _premiumTournamentRewards;
  // Players invited from the leaderboard in this scene.
  std::vector<std::string> inviteSent;
  std::unique_ptr<TournamentPremiumModel> _model;
  // The contest was started in this scene.
  bool TournamentIsRunning = false;
  // Small crown badges shown while the player takes part.
  std::vector<engine::GameObject*> crownIcons;

  // The backend client. The first check waits for the login in progress.
  void UseServices(const ProcessServices& services);

  // ---- ITournamentPremiumController ----
  void CheckForTournament() override;
  bool IsActive() override;
  void UpdateIconRank() override;
  std::string TournamnetIconSP() override { return kIconSprite; }
  void SendShopPurchaseCrownToken(int32_t price) override;
  void SendCommunityChestCrownToken(int32_t multiplier) override;
  void SendAllPendingCrownTokens(std::function<void(bool)> onComplete) override;
  std::string GetTournamentId() override;

  void ClickOnIconButton();
  void AttachCrownIcon(engine::GameObject* smallIcon);
  void SetAllCrownState(bool state);

  void UpdateTournamentOfflineData();
  void AfterGettingServerData();
  void StartTournament();
  void DisableTournament();
  void CheckForFinishedTournament();
  // Fetches the standing of each unsettled contest (replaced ones first, then
  // the stored one once it is over) and queues its finish view.
  engine::Routine GetOnlineReward();
  void AutoOpenPanel();
  // Opens the sign-up, and the contest for the player once signed up.
  std::function<void()> OpenSignUpAction();
  void ResumeAfterSignUp();

  // The panel for a signed-up player (the waiting panel is open): the queued
  // crowns first, then the prize names and the standings side by side.
  void OpenPanel();
  engine::Routine GetTournamentPremiumRewards(std::function<void(bool)> onComplete);
  engine::Routine GetLeaderboardRankingFromServer(
      std::function<void(std::optional<TournamentLeaderBoardData>)> onCompleted);
  void SetLeaderboardPanel(const TournamentLeaderBoardData& data);
  std::pair<int, std::vector<TournamentLeaderBoardUserView>> BuildOnlineLeaderboardUsers(
      const TournamentLeaderBoardData& data);
  engine::Routine SendInviteRequest(std::string userId, std::function<void(bool)> onCompleted);
  std::optional<std::string> GetPremiumRewardName(int index) const;
  // The real prize of position `index` in its popup; nothing before the names arrived.
  void OpenRewardPopUp(int index);

  // The signature of one crown submission.
  std::string SendTransactionToServer(const std::string& tournamentId, int64_t timestamp,
                                      int lastField) const;
  // A sending run is in progress.
  bool IsSending() const { return sendingRun_.IsRunning(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static constexpr const char* kIconSprite = "TournamentPremiumIcon";

  bool Online() const;
  engine::Routine StartAfterLogin();
  void StartCountdown();
  void InvitePlayer(const std::string& userId, const std::string& name);
  void ShowNotice(const std::string& text, std::function<void()> ok = nullptr);
  // A notice through the popup queue; `onShown` runs when it is shown, `ok` on its button.
  void ReserveNotice(const std::string& text, std::function<void()> onShown,
                     std::function<void()> ok);
  // The crown queue's run and its steps.
  engine::Routine SendingRun();
  engine::Routine ProbeInternet(bool& reachable);
  void ServeSendCallbacks(bool result);
  void Commit();
  // The finish view of the contest `tournamentId` and its collect.
  void QueueFinishView(const std::string& tournamentId, const TournamentLeaderBoardResponse& reply);
  void Collect(const std::string& tournamentId, int rank);
  void Settle(const std::string& tournamentId);
  void GetFinishedTournamentReward(const config::RewardList& rewards);

  ServerRequestHandler* requests_ = nullptr;
  const ApiEndpoints* endpoints_ = nullptr;
  const platform::DeviceInfo* device_ = nullptr;
  CheckConnection* connection_ = nullptr;
  std::string signingKey_;
  engine::RoutineHandle sendingRun_;
  engine::RoutineHandle onlineReward_;
  engine::RoutineHandle fetch_;
  std::vector<std::function<void(bool)>> _pendingCallbacks;
  // Contest ids whose finish view is queued and not collected.
  std::vector<std::string> queuedFinish_;
  // The contest whose popup is queued in this scene.
  std::string popupQueuedFor_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game

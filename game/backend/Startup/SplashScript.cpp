/*
 * Turns step reports into a moving progress bar and, at the end, into a scene change. Start sets
 * off the online fetches and the version check, and the end of that check releases the content
 * loads. Reports go through CompleteLoadingStep, which stores the step's progress and restarts the
 * single bar routine towards the new weighted target. The last step to finish gives that routine a
 * continuation, the sign-up gate, which leads through FinishedSignUp to GotoNextScene. The support
 * panel can interrupt this path, and ResumeActions picks it up from the set of completed steps.
 */
#include "game/backend/Startup/SplashScript.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/ServerTime.h"
#include "game/backend/Startup/AddressableManager.h"
#include "game/backend/Startup/StartupSystemManager.h"
#include "game/backend/Startup/UpdatePanel.h"
#include "game/core/Features/AnalyticsFeatures.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

const char* SplashLoadingStepName(SplashLoadingStep step) {
  switch (step) {
    case SplashLoadingStep::Free:
      return "Free";
    case SplashLoadingStep::Update:
      return "Update";
    case SplashLoadingStep::AddressableCities:
      return "AddressableCities";
    case SplashLoadingStep::AddressableMapIcons:
      return "AddressableMapIcons";
    case SplashLoadingStep::AddressableBoard:
      return "AddressableBoard";
    case SplashLoadingStep::OnlineLiveOps:
      return "OnlineLiveOps";
    case SplashLoadingStep::ServerTime:
      return "ServerTime";
    case SplashLoadingStep::OnlineOffers:
      return "OnlineOffers";
  }
  return "Unknown";
}

// Pairs each step's weight with a progress of 0. It must run before a step is reported, since the
// count that decides when all are done is set here. A DataManager assigned earlier is kept.
void SplashScript::Awake() {
  totalLoadingStepsCount = kSplashLoadingStepCount;
  for (int i = 0; i < kSplashLoadingStepCount; ++i)
    progressBarValues[std::size_t(i)] = {kSplashStepWeights[std::size_t(i)], 0.0f};
  if (data == nullptr) data = DataManager::Instance();
}

engine::DateTime SplashScript::Now() const {
  return engine().clock().Now();
}

void SplashScript::Start() {
  // The app's version numbers are stored when the process starts, before
  // this scene (so a start straight into the board has them too).
  if (startupSystemManager) startupSystemManager->SetFPS();
  if (setupLogManager) setupLogManager();
  if (startupSystemManager) startupSystemManager->SetGameSettings();
  if (startGameAnalytics) startGameAnalytics();
  HandleDailyEnter();
  if (data) data->SetTotalSessionCount(data->GetTotalSessionCount() + 1);
  if (startupSystemManager) startupSystemManager->AndroidNotificationPermission();
  if (startSessionRecording) startSessionRecording();

  // Free stands for no work: it is entered directly and gives the bar a first target of 0.20 after
  // half a second. A step reported sooner replaces this routine and its delay.
  completedSteps.insert(SplashLoadingStep::Free);
  StartBar(SplashLoadingStep::Free, 1, 0.5, nullptr);

  // Without a login token or a fetch hook there is nothing to ask for. Otherwise the callback
  // ignores its result, so a failed fetch also completes the step.
  if (data == nullptr || data->GetUserAuthToken().empty() || !getOnlineTournamentPremiumData) {
    CompleteLoadingStep(SplashLoadingStep::OnlineLiveOps, 1);
  } else {
    StartCoroutine(premiumFetch_, getOnlineTournamentPremiumData([this](bool) {
                     CompleteLoadingStep(SplashLoadingStep::OnlineLiveOps, 1);
                   }));
  }
  StartCoroutine(clockFetch_, ServerTimeThenOffers());

  // The minimum splash time is measured from here.
  dateBeforeCheckingUpdate = Now();
  if (updatePanelScript) {
    updatePanelScript->CheckForUpdate();
  } else {
    FinishedUpdatePanel();
  }
  if (startupSystemManager) startupSystemManager->ApplyQualityLevel();
}

// Runs the clock step and then the offers step in one routine, so the offers are requested only
// after the clock reading has been dealt with. A null serverTime skips the reading but still
// completes the step.
engine::Routine SplashScript::ServerTimeThenOffers() {
  if (serverTime != nullptr && (endpoints == nullptr || !endpoints->HasServer())) {
    // No backend address: the game plays offline on the last reading.
    if (!serverTime->isInitialized) serverTime->LoadOfflineTime();
  } else if (serverTime != nullptr) {
    co_await serverTime->GetServerTimeIE(nullptr);
  }
  CompleteLoadingStep(SplashLoadingStep::ServerTime, 1);
  if (!getOnlineOffers) {
    CompleteLoadingStep(SplashLoadingStep::OnlineOffers, 1);
    co_return;
  }
  // Lives in the coroutine's frame, so the callback's reference stays valid across the wait.
  bool received = false;
  co_await getOnlineOffers([&received](bool ok) { received = ok; });
  CompleteLoadingStep(SplashLoadingStep::OnlineOffers, 1);
  // The step is already complete, so this second attempt does not hold up the bar.
  if (!received) StartCoroutine(offersRetry_, OffersRetry());
}

// Makes one more attempt and then gives up. The save hook runs only if offers arrived.
engine::Routine SplashScript::OffersRetry() {
  bool received = false;
  co_await getOnlineOffers([&received](bool ok) { received = ok; });
  if (received && saveOnlineOffersIfInGameplay) saveOnlineOffersIfInGameplay();
}

// Compares dates, not elapsed time: 23:59 to 00:01 is a new day after two minutes, while 00:01 to
// 23:59 of one date is not.
bool SplashScript::IsNewDay(const engine::DateTime& last, const engine::DateTime& now) {
  // The whole date: the same day and month of another year is another day.
  return last.Year() != now.Year() || last.Month() != now.Month() || last.Day() != now.Day();
}

// Counts entry days and today's sessions. A new day needs a later moment as well as another date,
// so with 10 May stored and the clock set back to 9 May the entry only adds a session. The stored
// moment changes on new days only, so it is the first entry of its day.
void SplashScript::HandleDailyEnter() {
  if (data == nullptr) return;
  const engine::DateTime last = data->GetLastEnterMoment();
  const engine::DateTime now = Now();
  if (IsNewDay(last, now) && now > last) {
    const int enterDay = data->GetEnterDay();
    if (enterDay <= 0 && !data->IsNewUser()) data->MarkAsNewUser();
    IOutsideAnalytics& analytics = IOutsideAnalytics::Current();
    // Reports the number before it is raised: the very first entry sends day 0, with the starting
    // Money and Dice as resource events, and then stores 1.
    analytics.NewDesignEvent("Day Number:" + std::to_string(enterDay));
    if (enterDay == 0) {
      analytics.NewResourceEvent(IOutsideAnalytics::ResourceFlow::Source, "Money", 2500,
                                 "System Reward", "Enter To Game");
      analytics.NewResourceEvent(IOutsideAnalytics::ResourceFlow::Source, "Dice", 20,
                                 "System Reward", "Enter To Game");
    }
    data->SetEnterDay(enterDay + 1);
    data->SetLastEnterMoment(now);
    data->SetSessionCountToday(1);
    return;
  }
  data->SetSessionCountToday(data->GetSessionCountToday() + 1);
}

// ---- steps and bar ----------------------------------------------------------------------

float SplashScript::Target() const {
  // With Free and Update done and the cities half loaded, this gives 0.20 + 0.20 + 0.15 * 0.5 =
  // 0.475.
  float target = 0;
  for (const auto& [weight, progress] : progressBarValues) target += weight * progress;
  return target;
}

// Accepts partial progress as well as completion. Below 1 only the bar moves; at 1 the step joins
// the completed set, where a repeated report does not count twice.
void SplashScript::CompleteLoadingStep(SplashLoadingStep loadingStep, float progress) {
  // A step's end is logged once; the progress reports before it are debug lines.
  if (progress >= 1) {
    engine::Log::Info("Loaded splash step: ", SplashLoadingStepName(loadingStep),
                      ", with progress: ", progress);
  } else {
    engine::Log::Debug("Loaded splash step: ", SplashLoadingStepName(loadingStep),
                       ", with progress: ", progress);
  }
  StopCoroutine(progressBarCoroutine);
  StartBar(loadingStep, progress, 0, nullptr);
  if (progress < 1) return;
  completedSteps.insert(loadingStep);
  if (int(completedSteps.size()) == totalLoadingStepsCount) {
    // Replaces the routine just started with one that runs the gate when the bar reaches its
    // target, so the player sees it full first.
    StopCoroutine(progressBarCoroutine);
    StartBar(loadingStep, progress, 0, [this] { RunSignUpGate(); });
  }
}

void SplashScript::StartBar(SplashLoadingStep step, float progress, double initialDelay,
                            std::function<void()> doAfterFinish) {
  // One bar routine runs at a time, because two would both advance currentProgress and double the
  // speed.
  progressBarValues[std::size_t(step)].second = std::clamp(progress, 0.0f, 1.0f);
  StopCoroutine(progressBarCoroutine);
  StartCoroutine(progressBarCoroutine,
                 LoadSceneProgressBar(initialDelay, std::move(doAfterFinish)));
}

// Moves the bar to a target read once at the start; a later change of progress takes effect by
// starting a new routine. If the bar is already there, within a small float tolerance, the
// continuation runs at once.
engine::Routine SplashScript::LoadSceneProgressBar(double initialDelay,
                                                   std::function<void()> doAfterFinish) {
  const float target = Target();
  if (std::fabs(currentProgress - target) <= 1e-6f * std::max(1.0f, std::fabs(target))) {
    if (doAfterFinish) doAfterFinish();
    co_return;
  }
  if (initialDelay > 0) co_await engine::Wait(initialDelay);
  // Speed is fixed for the whole run and grows with the distance: from 0 to 0.20 it is 0.05 + 0.25
  // * 0.20 = 0.10 per second, so about two seconds.
  const float speed = 0.05f + 0.25f * std::min(1.0f, std::fabs(target - currentProgress));
  while (target > currentProgress) {
    currentProgress =
        std::min(target, currentProgress + speed * float(engine().clock().deltaTime()));
    UpdateBar();
    if (currentProgress >= target) break;
    co_await engine::NextFrame();
  }
  // Also covers a target below the current value, where the loop is skipped and the bar jumps
  // back.
  currentProgress = target;
  UpdateBar();
  if (doAfterFinish) doAfterFinish();
}

void SplashScript::UpdateBar() {
  if (fillBarImage) fillBarImage->fillAmount = currentProgress;
  // The small addition keeps float error from losing a percent: 28.99999 shows as 29, while 28.5
  // still shows as 28.
  if (fillBarText)
    fillBarText->SetText(std::to_string(int(currentProgress * 100.0f + 1e-4f)) + "%");
}

void SplashScript::SetWaitingIconState(bool state) {
  if (waitingObject) waitingObject->SetActive(state);
  if (fillBarObject) fillBarObject->SetActive(state);
}

// Content loads start here and not in Start, so none begins before the version check is over.
// Without a content manager its three steps complete at once, or the splash would never finish.
void SplashScript::FinishedUpdatePanel() {
  CompleteLoadingStep(SplashLoadingStep::Update, 1);
  if (addressableManager == nullptr) {
    for (SplashLoadingStep step :
         {SplashLoadingStep::AddressableBoard, SplashLoadingStep::AddressableCities,
          SplashLoadingStep::AddressableMapIcons})
      CompleteLoadingStep(step, 1);
    return;
  }
  addressableManager->StartLoadingAddressableBoardInSplash();
  addressableManager->LoadAddressableCities();
  addressableManager->LoadMapIconsInSplash();
}

// ---- gate and scene change --------------------------------------------------------------

void SplashScript::RunSignUpGate() {
  // The gate has to end in a call to FinishedSignUp, which is what starts the scene change.
  if (signUpGate) return signUpGate();
  // No first-run choice is built: the player goes on as a guest.
  FinishedSignUp(0);
}

void SplashScript::FinishedSignUp(float extraTime) {
  StartCoroutine(finishSignUpCoroutine, GotoNextScene(extraTime));
}

// Waits out the rest of the minimum time, then the extra seconds: 1.2 s after the check began,
// with extraTime 0.5, it waits 1.8 s and then 0.5 s.
engine::Routine SplashScript::GotoNextScene(float extraTime) {
  const double elapsed = (Now() - dateBeforeCheckingUpdate).TotalSeconds();
  if (elapsed < SplashDuration) co_await engine::Wait(SplashDuration - elapsed);
  if (extraTime > 0) co_await engine::Wait(extraTime);
  // The gate can still run while the support panel is open, since loading goes on behind it.
  // Leaving here is no loss, as ResumeActions runs the gate again.
  if (isSupportButtonOpen) co_return;
  // The trailer needs an unset or non-positive seen mark, a scene name and a registered scene; if
  // one is lacking, the game scene loads.
  const bool trailer = data != nullptr && data->Prefs().GetInt(kIsSeenTrailerKey, 0) <= 0 &&
                       !trailerScene.empty() && engine().scenes().HasScene(trailerScene);
  loadedScene_ = trailer ? trailerScene : GamePlayScene;
  engine::Log::Info("Splash done: loading ", loadedScene_);
  engine().scenes().LoadSceneAsync(loadedScene_);
}

// Cancels a pending scene change and the version check, but leaves the other loading steps
// running.
void SplashScript::StopAllActions() {
  isSupportButtonOpen = true;
  StopCoroutine(finishSignUpCoroutine);
  if (updatePanelScript) updatePanelScript->StopCheckingForUpdate();
}

void SplashScript::ResumeActions() {
  isSupportButtonOpen = false;
  // The minimum time counts afresh from the closing of the panel.
  dateBeforeCheckingUpdate = Now();
  // With all steps done the gate runs again; with the version step open the check restarts.
  // Otherwise the remaining steps are still running, and the last of them leads to the gate.
  if (int(completedSteps.size()) == totalLoadingStepsCount) {
    RunSignUpGate();
  } else if (!completedSteps.count(SplashLoadingStep::Update) && updatePanelScript) {
    updatePanelScript->CheckForUpdate();
  }
}

}  // namespace game

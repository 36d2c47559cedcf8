#pragma once
// The splash scene's driver. It applies the device settings, counts the
// player's days and app starts, then runs eight loading steps side by side
// behind one weighted progress bar: the premium contest data, the server
// clock followed by the online offers, the version check, and (once the
// version check has ended) the board, city and map-icon content. When all
// eight are done and the bar is full, the sign-up gate runs, and the next
// scene loads no sooner than 3 s after the version check began. Online and
// content steps count as done even when they fail; a forced update holds the
// version step, and with it the whole splash. The support panel holds the
// scene change (and the version check) while it is open.

#include <array>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/backend/Startup/SplashLoadingStep.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace platform {
class DeviceInfo;
}

namespace game {

class AddressableManager;
class ApiEndpoints;
class DataManager;
class ServerTime;
class StartupSystemManager;
class UpdatePanel;

class SplashScript : public engine::Component {
 public:
  static constexpr double SplashDuration = 3;
  static constexpr const char* kIsSeenTrailerKey = "isSeenTrailer";
  using FetchStep = std::function<engine::Routine(std::function<void(bool)>)>;

  StartupSystemManager* startupSystemManager = nullptr;
  AddressableManager* addressableManager = nullptr;
  UpdatePanel* updatePanelScript = nullptr;
  DataManager* data = nullptr;
  ServerTime* serverTime = nullptr;
  const ApiEndpoints* endpoints = nullptr;
  // The next scenes by name; the trailer only when it is registered.
  std::string GamePlayScene;
  std::string trailerScene;

  engine::GameObject* waitingObject = nullptr;
  engine::GameObject* fillBarObject = nullptr;
  engine::ui::Image* fillBarImage = nullptr;
  engine::ui::Text* fillBarText = nullptr;

  // Hooks into the subsystems above this one, wired by the boot; each may be
  // empty (its step then does nothing, or completes at once).
  std::function<void()> setupLogManager;
  std::function<void()> startGameAnalytics;
  std::function<void()> startSessionRecording;
  FetchStep getOnlineTournamentPremiumData;
  FetchStep getOnlineOffers;
  std::function<void()> saveOnlineOffersIfInGameplay;
  // The sign-up gate (the first-run choice); empty: no choice is offered.
  std::function<void()> signUpGate;

  // ---- operations ----
  void CompleteLoadingStep(SplashLoadingStep loadingStep, float progress);
  void FinishedUpdatePanel();
  void FinishedSignUp(float extraTime);
  void SetWaitingIconState(bool state);
  void StopAllActions();
  void ResumeActions();
  void HandleDailyEnter();

  // A new day: the calendar date differs (year included).
  static bool IsNewDay(const engine::DateTime& last, const engine::DateTime& now);

  // ---- state a test reads ----
  float currentProgress = 0;
  bool isSupportButtonOpen = false;
  engine::DateTime dateBeforeCheckingUpdate;
  const std::set<SplashLoadingStep>& CompletedSteps() const { return completedSteps; }
  // The bar's target: the weighted sum of every step's progress.
  float Target() const;
  bool SceneChangeRunning() const { return finishSignUpCoroutine.IsRunning(); }
  // The scene the splash asked for ("" until then).
  const std::string& LoadedScene() const { return loadedScene_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void StartBar(SplashLoadingStep step, float progress, double initialDelay,
                std::function<void()> doAfterFinish);
  engine::Routine LoadSceneProgressBar(double initialDelay, std::function<void()> doAfterFinish);
  void UpdateBar();
  void RunSignUpGate();
  engine::Routine GotoNextScene(float extraTime);
  engine::Routine ServerTimeThenOffers();
  engine::Routine OffersRetry();
  engine::DateTime Now() const;

  int totalLoadingStepsCount = 0;
  std::array<std::pair<float, float>, kSplashLoadingStepCount> progressBarValues{};
  std::set<SplashLoadingStep> completedSteps;
  engine::RoutineHandle progressBarCoroutine, finishSignUpCoroutine, premiumFetch_, clockFetch_,
      offersRetry_;
  std::string loadedScene_;
};

}  // namespace game

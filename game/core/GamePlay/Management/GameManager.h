#pragma once
// The hub of the gameplay scene. It lives exactly as long as the scene and is
// reached as GameManager::instance(); every feature reaches every other
// through the references it holds. It owns:
// - the start sequence that initialises the feature managers in a fixed order;
// - the roll gate: whether a roll may start, the holds that keep the board
//   still, auto-roll and what happens when the dice run out;
// - the dice multiplier ladder;
// - the cascade run when the player unlocks the next city;
// - the silent level-up grants used to repair old installs;
// and a few small services (build button, open-panel test, tester hooks,
// one-time A/B analytics events).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/config/GameMultiplierDataSO.h"
#include "game/core/config/LevelUpDataSO.h"

namespace game {

// The interfaces of the hub's slots (game/core/Features): each caller includes
// the header of the interface it calls, so an interface edit rebuilds only them.
class IAccountPanels;
class IAddressableManager;
class IAlbumController;
class IBoardManager;
class IBoardRushController;
class IBotManager;
class IBuildAndShutdownCamera;
class IBuildManager;
class IBuilderBashController;
class IBuildingIconManager;
class ICashGrabController;
class IColorSetScript;
class ICommunityChestController;
class IDiceManager;
class IEventCalendarController;
class IFriendsController;
class IHeistManager;
class IHighRollerController;
class ILandmarkRushController;
class ILevelUpController;
class IMixedOfferController;
class INextHeistController;
class INotificationManager;
class IOnlineOfferController;
class IPanelManager;
class IPawnController;
class IPiggyBankController;
class IQuickWinController;
class IRentFrenzyController;
class IRentManager;
class IRollManager;
class IRollMatchController;
class ISceneController;
enum class SceneType : int32_t;
class IShieldManager;
class IShieldToDiceController;
class IShopSpecialOfferController;
class IShutdownManager;
class ISoundManager;
class ISurveyController;
class ITournamentLeaderboardController;
class ITournamentPremiumController;
class ITournamentSingleController;
class ITutorialManager;
class IVevivedivScript;
class IXpManager;
// The weak slots of the scenes that unload (game/core/Features/FeatureRef.h,
// included by the files that use them).
template <typename I>
class FeatureRef;

class Cinetouch;
class ColorWheelController;
class CurrencyManager;
class DataManager;
class PanelLoadManager;
class TimerManager;
class WaitingPanelController;
class FirebaseScript;
class MetrixEventScript;

class GameManager : public engine::Component {
 public:
  // The install version up to which the level-up rewards are repaired once.
  static constexpr int kLastVersionWithOldLevelUps = 30;
  static constexpr const char* kResetLevelUpKey = "ResetLevelUp2";
  // The delay of an auto-roll when the caller gives none.
  static constexpr float kDefaultAutoRollDelay = 0.5f;
  static constexpr double kCheckFinishedDiceDelay = 0.1;
  static constexpr double kSessionRecordingDelay = 2.0;
  // The custom event with the session recording's address: the recording
  // service's name followed by "SessionUrl".
  static constexpr const char* kSessionRecordingUrlEvent = "SmartlookSessionUrl";

  GameManager();
  ~GameManager() override;

  // The hub of the live gameplay scene, or nothing.
  static GameManager* instance();

  // ---- references, wired by the scene (those set by their own managers are noted) ----
  IBuildAndShutdownCamera* buildAndShutdownCamera = nullptr;
  IColorSetScript* colorSetScript = nullptr;
  Cinetouch* cinetouch = nullptr;
  IBuildingIconManager* buildingIconManager = nullptr;
  IRollManager* rollManager = nullptr;
  IXpManager* xpManager = nullptr;
  INotificationManager* notificationManager = nullptr;
  IBotManager* botManager = nullptr;
  IRentManager* rentManager = nullptr;
  IShieldManager* shieldManager = nullptr;
  IDiceManager* diceManager = nullptr;
  IBoardManager* boardManager = nullptr;
  CurrencyManager* currencyManager = nullptr;
  // Features of the additive scenes: they read empty once their scene is gone.
  FeatureRef<IHeistManager>& heistManager();        // set by the heist scene when it wakes
  FeatureRef<IShutdownManager>& shutDownManager();  // set by the shutdown scene when it wakes
  FeatureRef<IBuildManager>& buildManager();        // set by the build scene while it is loaded
  ITutorialManager* tutorialManager = nullptr;
  // The popup queue; created when the hub wakes unless the scene set one.
  std::unique_ptr<IPanelManager> panelManager;
  PanelLoadManager* panelLoadManager = nullptr;
  ISceneController* sceneController = nullptr;
  // What the switcher says, for callers that only ask: the scene the player is
  // in (the board without a switcher) and the transition lock (open without one).
  SceneType ActiveScene() const;
  bool SceneNotChanging() const;
  INextHeistController* nextHeistController = nullptr;
  IAddressableManager* addressableManager = nullptr;
  TimerManager* timerManager = nullptr;
  IMixedOfferController* mixedOfferController = nullptr;
  ITournamentSingleController* tournamentSingleController = nullptr;
  IAlbumController* albumController = nullptr;
  IQuickWinController* quickWinController = nullptr;
  ISurveyController* surveyController = nullptr;
  IEventCalendarController* eventCalendarController = nullptr;
  ColorWheelController* colorWheelController = nullptr;
  // The sign-up and profile panels (the settings open them).
  IAccountPanels* accountPanels = nullptr;
  FeatureRef<ILevelUpController>& levelUpController();  // set by that controller when it wakes
  IPawnController* pawnController = nullptr;
  IFriendsController* friendsController = nullptr;
  ICommunityChestController* communityChestController = nullptr;
  IPiggyBankController* piggyBankController = nullptr;
  IShieldToDiceController* shieldToDiceController = nullptr;
  IShopSpecialOfferController* shopSpecialOfferController = nullptr;
  IOnlineOfferController* onlineOfferController = nullptr;
  IBoardRushController* boardRushController = nullptr;
  ITournamentLeaderboardController* tournamentLeaderboardController = nullptr;
  IRollMatchController* rollMatchController = nullptr;
  ICashGrabController* cashGrabController = nullptr;
  IRentFrenzyController* rentFrenzyController = nullptr;
  IHighRollerController* highRollerController = nullptr;
  ILandmarkRushController* LandmarkRushController = nullptr;
  IBuilderBashController* builderBashController = nullptr;
  ITournamentPremiumController* tournamentPremiumController = nullptr;
  // The outside analytics components of the scene (app analytics and crash
  // reporting; attribution), for the purchase reports of the features above.
  FirebaseScript* firebaseScript = nullptr;
  MetrixEventScript* metrixEvent = nullptr;
  IVevivedivScript* vevivedivScript = nullptr;
  WaitingPanelController* waitingPanel = nullptr;

  // ---- own state ----
  // A roll may start now; other features read it as "the board is idle".
  bool canRollAgain = true;
  bool autoRoll = false;
  // The dice total of the roll in progress.
  int moveCount = 0;
  // The pending delayed auto-roll, if any.
  engine::RoutineHandle autoRollDiceDelayCor;
  DataManager* dataManager = nullptr;
  // Holds on the board that are outstanding; never below 0.
  int rollBlockerCount = 0;

  // ---- roll gate ----
  void RollDice();
  // The gate test that also spends the dice; only RollDice calls it.
  bool CanRollDice();
  bool HaveEnoughDice();
  void HandleNoDiceLeft();
  void setCanRollAgain(bool canRoll, float autoRollDelay, bool checkFinishDice);
  void ForceStopRollDice();
  void ContinueRollDice(bool checkFinishDice);
  void SetAutoRoll(bool state);
  // The after-throw step handed to the dice.
  void moveOnBoard(bool specialJump);
  engine::Routine AutoRollDiceDelay(float delay);
  engine::Routine CheckFinishedDice();

  // ---- multiplier ladder (on the ladder in use at the moment of the call) ----
  void SetGameMultiplier();
  int FindCurrentMultiplierIndex(int currentGameMulti);
  int FindEligibleMaxMultiplierIndex();
  bool IsEligibleForNextMultiplier(int indexMultiArray, int totalDice);
  bool MultiplierIsMax();
  void UpdateMultiplierNumber();
  void SetMaximumValidMultiplier();

  // ---- other ----
  void NewCityUnlocked();
  void LoadSceneBuildButton();
  bool IsAnyPanelOpen();
  void GarbageCollector();
  void ResetAllLevelUpRewards();
  void GetLevelUpReward(const config::LevelUpDataSO::LevelUpReward& reward);
  void ResetLevelUpRewardsForOldUsers();
  void SendGaAbVevivediv();
  void CheckForFrameGatherer();

  // ---- tester hooks ----
  void TestLoadSceneHeist();
  void TestLoadSceneShutDown();
  void TestAutoRoll();
  void PrintOpenPanels();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The start sequence, in its fixed order.
  void RunStartSequence();
  engine::Routine SessionRecordingStart();

  // The ladder in use; a one-step ladder (multiplier 1) when none is registered.
  const config::GameMultiplierDataSO& Ladder();
  // The view, next-heist and high-roller updates after the multiplier changed.
  void ShowMultiplier(int multiplier, bool isMax, bool openBox);
  void EnableRollButton();
  // Lets the next roll start: after `autoRollDelay` seconds on auto-roll, else
  // at once with the roll button enabled (and, when asked, the out-of-dice check).
  void OpenGate(float autoRollDelay, bool checkFinishDice);
  bool HighRollerRunning() const;
  DataManager& Data();

  ISoundManager& Sound();

  // The weak slots above, kept out of this header so that only their users
  // include FeatureRef.
  struct SceneFeatureSlots;
  std::unique_ptr<SceneFeatureSlots> sceneSlots_;

  engine::RoutineHandle checkFinishedDiceCor_;
  engine::RoutineHandle sessionRecordingCor_;
  config::GameMultiplierDataSO fallbackLadder_;
  bool ladderMissingLogged_ = false;
};

}  // namespace game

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
#include "game/core/GamePlay/Management/HubServices.h"
#include "game/core/config/GameMultiplierDataSO.h"
#include "game/rewards/LevelUp/LevelUpDataSO.h"

namespace game {

class AlbumController;
class BoardManager;
class BoardRushController;
class BotManager;
class BuildAndShutdownCamera;
class BuildManager;
class BuilderBashController;
class BuildingIconManager;
class CashGrabController;
class Cinetouch;
class ColorSetScript;
class ColorWheelController;
class CommunityChestController;
class CurrencyManager;
class DataManager;
class DiceManager;
class EventCalendarController;
class FriendsController;
class HeistManager;
class HighRollerController;
class LandmarkRushController;
class LevelUpController;
class MixedOfferController;
class NextHeistController;
class OnlineOfferController;
class PanelLoadManager;
class PiggyBankController;
class QuickWinController;
class RentFrenzyController;
class RentManager;
class RollMatchController;
class ShieldManager;
class ShieldToDiceController;
class ShopSpecialOfferController;
class ShutdownManager;
class SignUpController;
class SurveyController;
class TimerManager;
class TournamentLeaderboardController;
class TournamentPremiumController;
class TournamentSingleController;
class TutorialManager;
class VevivedivScript;
class WaitingPanelController;
class XpManager;
class AttributionEvents;
class AppAnalyticsIntegration;

class GameManager : public engine::Component {
 public:
  // The install version up to which the level-up rewards are repaired once.
  static constexpr int kLastVersionWithOldLevelUps = 30;
  static constexpr const char* kResetLevelUpKey = "ResetLevelUp2";
  // The delay of an auto-roll when the caller gives none.
  static constexpr float kDefaultAutoRollDelay = 0.5f;
  static constexpr double kCheckFinishedDiceDelay = 0.1;
  static constexpr double kSessionRecordingDelay = 2.0;

  GameManager();
  ~GameManager() override;

  // The hub of the live gameplay scene, or nothing.
  static GameManager* instance();

  // ---- references, wired by the scene (those set by their own managers are noted) ----
  BuildAndShutdownCamera* buildAndShutdownCamera = nullptr;
  ColorSetScript* colorSetScript = nullptr;
  Cinetouch* cinetouch = nullptr;
  BuildingIconManager* buildingIconManager = nullptr;
  IRollManager* rollManager = nullptr;
  XpManager* xpManager = nullptr;
  INotificationManager* notificationManager = nullptr;
  BotManager* botManager = nullptr;
  RentManager* rentManager = nullptr;
  ShieldManager* shieldManager = nullptr;
  DiceManager* diceManager = nullptr;
  BoardManager* boardManager = nullptr;
  CurrencyManager* currencyManager = nullptr;
  HeistManager* heistManager = nullptr;        // set by the heist scene when it wakes
  ShutdownManager* shutDownManager = nullptr;  // set by the shutdown scene when it wakes
  BuildManager* buildManager = nullptr;        // set by the build scene while it is loaded
  TutorialManager* tutorialManager = nullptr;
  // The popup queue; created when the hub wakes unless the scene set one.
  std::unique_ptr<IPanelManager> panelManager;
  PanelLoadManager* panelLoadManager = nullptr;
  ISceneController* sceneController = nullptr;
  NextHeistController* nextHeistController = nullptr;
  IAddressableManager* addressableManager = nullptr;
  TimerManager* timerManager = nullptr;
  MixedOfferController* mixedOfferController = nullptr;
  TournamentSingleController* tournamentSingleController = nullptr;
  AlbumController* albumController = nullptr;
  QuickWinController* quickWinController = nullptr;
  SurveyController* surveyController = nullptr;
  EventCalendarController* eventCalendarController = nullptr;
  ColorWheelController* colorWheelController = nullptr;
  SignUpController* signUpController = nullptr;
  LevelUpController* levelUpController = nullptr;  // set by that controller when it wakes
  IPawnController* pawnController = nullptr;
  FriendsController* friendsController = nullptr;
  CommunityChestController* communityChestController = nullptr;
  PiggyBankController* piggyBankController = nullptr;
  ShieldToDiceController* shieldToDiceController = nullptr;
  ShopSpecialOfferController* shopSpecialOfferController = nullptr;
  OnlineOfferController* onlineOfferController = nullptr;
  BoardRushController* boardRushController = nullptr;
  TournamentLeaderboardController* tournamentLeaderboardController = nullptr;
  RollMatchController* rollMatchController = nullptr;
  CashGrabController* cashGrabController = nullptr;
  RentFrenzyController* rentFrenzyController = nullptr;
  HighRollerController* highRollerController = nullptr;
  game::LandmarkRushController* LandmarkRushController = nullptr;
  BuilderBashController* builderBashController = nullptr;
  TournamentPremiumController* tournamentPremiumController = nullptr;
  AttributionEvents* attributionEvents = nullptr;
  AppAnalyticsIntegration* appAnalyticsIntegration = nullptr;
  VevivedivScript* vevivedivScript = nullptr;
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

  IUiManager& Ui() { return IUiManager::Current(); }
  ISoundManager& Sound() { return ISoundManager::Current(); }

  engine::RoutineHandle checkFinishedDiceCor_;
  engine::RoutineHandle sessionRecordingCor_;
  config::GameMultiplierDataSO fallbackLadder_;
  bool ladderMissingLogged_ = false;
};

}  // namespace game

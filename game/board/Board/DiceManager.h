#pragma once
// Throws the two dice of a roll and regenerates free dice over time.
//
// A throw picks the faces (preset by testers and tutorials, scripted in the
// first city so that it never lands on an empty or a tax tile, else random),
// offers them to the roll-match event, animates the dice, pays the doubles
// bonus 0.4 s later and hands the move to the board, deciding whether it is a
// special jump. Free dice come back every whole hour below the capacity, with
// a countdown in the HUD and a notification for when the dice are full.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/board/Board/AnimState.h"
#include "game/core/Features/Board/IDiceManager.h"

namespace game {

class BoardManager;
class BottomGameplayMenu;
class ITutorialManager;

class DiceManager : public engine::Component, public IDiceManager {
 public:
  static constexpr const char* kCustomDiceTestKey = "CustomDiceTest";
  // "{0} تاس  {1:00}:{2:00}": the count, the word for dice, two spaces, seconds
  // and minutes in logical order (a right-to-left text shows minutes first).
  static std::string FormatFreeDiceCountdown(int dicePerHour, double remainingSeconds);
  static constexpr const char* kFullDiceNotificationText =
      "تاس هات پر شده، وقتشه بازی رو ادامه بدی!";

  engine::Transform* DiceBoardParent = nullptr;
  engine::Transform* DiceJailParent = nullptr;
  AnimState DiceAnimation1, DiceAnimation2;
  bool diceBoardVisible = false;
  bool diceJailVisible = false;
  int rollNumber1 = 1, rollNumber2 = 1;
  int moveCount = 0;
  engine::RoutineHandle rollDiceCoroutine;
  static constexpr double rollDiceDelay = 0.1;
  static constexpr double checkForDoubleRollDelay = 0.4;
  engine::RoutineHandle FreeDiceTimer;

  // The HUD that shows the countdown (set in the scene).
  BottomGameplayMenu* bottomGameplayMenu = nullptr;
  // The board the dice walk the pawn on (wired with the board).
  BoardManager* boardManager = nullptr;
  // The tutorial whose throws always take the special jump (wired with the board).
  ITutorialManager* tutorialManager = nullptr;

  // The full-dice notification scheduled last, if any (its local time).
  std::optional<engine::DateTime> scheduledFullDiceNotification;

  // Throws; returns the sum at once and calls `actionAfterRoll` when the
  // dice have settled.
  int Roll(ActionAfterRoll actionAfterRoll) override;
  std::pair<int, int> GenerateFirstCityRoll();
  void RollDiceAnimation(int rollNumber, AnimState& diceAnimator);
  void ShowRollDice(std::function<void()> actoinAfterRoll);
  engine::Routine WaitForDiceToRoll(std::function<void()> actoinAfterRoll);
  engine::Routine SetDicePosParent(bool rollMatched);
  void PlaceDice(bool rollMatched) override { StartCoroutine(SetDicePosParent(rollMatched)); }
  int GetRolledDice() const { return rollNumber1 + rollNumber2; }
  void CheckRewardDoubleRoll(int roll1, int roll2);
  // The doubles reward at the current multiplier, with its quick-win and
  // piggy-bank progress.
  void PayDoublesReward();
  bool SpecialJumpChance(int currentMoveCount, int destinationTileIndex);
  engine::Routine RollMatch(int firstDice, int SecendDice) override;
  int GetRollNumber1() const override { return rollNumber1; }
  int GetRollNumber2() const override { return rollNumber2; }
  void SetRollNumber1(int number) override;
  void SetRollNumber2(int number) override;

  // Free dice.
  void SetFreeDiceTimerState() override;
  void CalculateFreeDiceAmount();
  engine::Routine UpdateTimer();
  void SetFullDiceNotification();
  int HowManyHorusUntilFullDice(int remainingDice);
  int HowManySecondsUntilFullDice() override;

 private:
  void ShowCountdown(bool visible);
  void SetCountdownText(const std::string& text);

  // The dice were at the capacity when the state was last set.
  bool wasFull_ = false;
};

}  // namespace game

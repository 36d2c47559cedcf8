#pragma once
// What the hub, the wallet and the other features use of the board and dice
// loop. Each interface is the narrowest its callers need; every operation does
// nothing by default, so the hub runs with whatever a scene has (and headless).

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

#include "engine/routine/Routine.h"
#include "game/core/config/ConfigEnums.h"
#include "game/core/config/PawnDataSO.h"
#include "game/core/config/TutorialDataSO.h"

namespace game {

// A tile of the board, as the wallet sees it: where its pick-ups fly from.
class IBoardTile {
 public:
  virtual ~IBoardTile() = default;
  virtual engine::Transform* GetTileCenter() const = 0;
  // The tile's object name, which analytics report as the tile.
  virtual std::string GetTileName() const = 0;
};

class IRollManager {
 public:
  virtual ~IRollManager() = default;
  // The roll button's normal look (the gate re-opened or a roll was refused).
  virtual void EnableButton() {}
  // Leaves auto-roll (switching the hub's auto-roll off).
  virtual void StopAutoRoll() {}
  // The roll button's auto-roll hint (auto-roll was unlocked).
  virtual void SetAutoRollTextActive(bool /*state*/) {}
};

class IPawnController {
 public:
  virtual ~IPawnController() = default;
  // Creates the active pawn on its saved tile.
  virtual void InstantiatePawn() {}
  // The active pawn (from the saved pawn document).
  virtual config::PawnType GetActivePawnType() { return config::PawnType::Hat; }
  // Adds the pawn to the owned pawns.
  virtual void GetNewPawn(config::PawnType /*pawnType*/) {}
  // Makes the pawn the active one.
  virtual void ChangeActivePawn(config::PawnType /*pawnType*/) {}
  // Starts the swap of the figure on the board to the active pawn (holding
  // the roll meanwhile when `stopRoll`).
  virtual void ChangePawnIE(bool /*stopRoll*/) {}
  // The look of a pawn; none when the pawns are not configured.
  virtual const config::PawnDataSO::PawnTheme* GetPawnTheme(config::PawnType /*pawnType*/) {
    return nullptr;
  }
};

// The bottom bar of the gameplay HUD.
class IBottomGameplayMenu {
 public:
  virtual ~IBottomGameplayMenu() = default;
  // Refreshes the multiplier and the dice counter.
  virtual void ShowDice() {}
  virtual void UpdateDiceMultiplierView(bool /*isMax*/, bool /*openBox*/) {}
  virtual void UpdateDiceTotalText() {}
  // The added-dice badge ("+" and the count).
  virtual void playAddDiceAnimation(int /*diceAdded*/) {}
  virtual void PlayCloseAnimation() {}
  // The tester buttons: the test-dice button runs `action`.
  virtual void CreateTestDiceBtn(std::function<void()> /*action*/) {}
  virtual void CreateTestHeistBtn() {}
  virtual void CreateTestShutdownBtn() {}
  // The album button's look: lit while the album is on, dimmed while it is off.
  virtual void ShowAlbumActive(bool /*active*/) {}
  // The Build button, for the features that decorate it; none when the bar
  // has no Build button.
  virtual engine::GameObject* BuildButton() { return nullptr; }
  // The quick-win button, which the quick-win icon decorates; none when the
  // bar has none.
  virtual engine::GameObject* QuickWinButton() { return nullptr; }
};

class IBoardManager {
 public:
  virtual ~IBoardManager() = default;
  // Lays out the current city's board and places the pawn on its saved tile.
  virtual void SetupBoard() {}
  // Walks the pawn `moveCount` tiles (or jumps, for a special roll).
  virtual void MoveCharacter(int /*moveCount*/, bool /*specialJump*/) {}
  // Every tile's price label, for the current city and bonuses.
  virtual void UpdateTilesText() {}
  // Shows or hides the scenery around the tiles.
  virtual void SetEnvironmentActive(bool /*active*/) {}
  // The side of the board the pawn's camera looks from (0 to 3).
  virtual int CameraOffsetSideIndex() const { return 0; }
  virtual void PlayShineForAllTiles() {}
  // The new-city steps of the pawn: the old pawn goes, a new one comes on the
  // start tile.
  virtual void DestroyCharacter() {}
  virtual void putPawnOnBoard() {}
  virtual void ResetCharacterStartingTile() {}
  virtual void SetCharacterStartingTile() {}
  // Places the saved house tokens; the caller waits for it.
  virtual engine::Routine DistributeHouseTokensIE() { co_return; }
};

class IDiceManager {
 public:
  virtual ~IDiceManager() = default;
  using ActionAfterRoll = std::function<void(bool specialJump)>;
  // Throws the two dice; returns their total and calls `actionAfterRoll` when
  // they have landed. 0 when no throw could start.
  virtual int Roll(ActionAfterRoll /*actionAfterRoll*/) { return 0; }
  // Starts moving the dice to their resting place (`rollMatched`: the
  // roll-match spot).
  virtual void PlaceDice(bool /*rollMatched*/) {}
  // Starts or stops the free-dice countdown as the dice total asks.
  virtual void SetFreeDiceTimerState() {}
  // (capacity - dice held) / free dice per hour, rounded up to whole hours,
  // in seconds (0 or less when the dice are at or above the capacity).
  virtual int HowManySecondsUntilFullDice() { return 0; }
  // The faces a tester chose (kept within 0 to 100).
  virtual void SetRollNumber1(int /*number*/) {}
  virtual void SetRollNumber2(int /*number*/) {}
  virtual int GetRollNumber1() const { return 0; }
  virtual int GetRollNumber2() const { return 0; }
};

class ITutorialManager {
 public:
  virtual ~ITutorialManager() = default;
  using TutorialType = config::TutorialType;
  // Loads the saved progress and resumes an unfinished tutorial.
  virtual void Initialize() {}
  // Starts a tutorial (`step` -1: from its first step).
  virtual void StartTutorial(TutorialType /*type*/, int /*step*/) {}
  // A tutorial runs now.
  virtual bool IsActive() const { return false; }
  // Advances the running tutorial; nothing when none runs.
  virtual void NextStep() {}
  // The multiplier tutorial after the first chance card outside the first city.
  virtual void StartMultiplierTutorial() {}
  // The level-up tutorial; `action` runs when it ends (at once without one).
  virtual void StartLevelUpTutorial(std::function<void()> action) {
    if (action) action();
  }
};

class IColorSetScript {
 public:
  virtual ~IColorSetScript() = default;
  // Subscribes to the rent and tournament rewards and collects the colour tiles.
  virtual void SetupColorTileScript() {}
  // Checks every colour's set.
  virtual void TriggerColorSetActivation() {}
};

class IRentManager {
 public:
  virtual ~IRentManager() = default;
  // Places the saved rent targets on their tiles (gameplay-scene start).
  virtual void CreateRentTiles() {}
  // Places the rent targets the count gained ("BoardRentCount" or
  // "RentFrenzyTokenCount" was raised).
  virtual void AddRent() {}
  // Takes away the targets the count lost (a rent frenzy ended).
  virtual void RemoveRent() {}
};

}  // namespace game

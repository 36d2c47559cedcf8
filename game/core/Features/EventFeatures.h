#pragma once
// What the hub, the board and the other features use of the album and the
// live-ops events. Every operation does nothing by default.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/core/Features/UnbuiltPowerUp.h"
#include "game/core/config/AlbumDataSO.h"

namespace engine {
class Transform;
}

namespace game {

class IAlbumController {
 public:
  enum class AlbumState { Disabled = 0, Active = 1, Finished = 2 };

  virtual ~IAlbumController() = default;
  // Applies the old-install fixes, checks rewards and hooks the panels.
  virtual void Initialize() {}
  // Switches the album on (the level-up whose main reward unlocks it); an
  // album already on keeps its finish time.
  virtual void ActivateAlbum() {}
  // Sets IsAlbumActive in the album document (old-install repair).
  virtual void SetActiveStateForOldUsers(bool /*state*/) {}
  // The album in play: Disabled while none is active.
  virtual AlbumState CurrentAlbumState() const { return AlbumState::Disabled; }
  // Adds a pack's cards to the player's album.
  virtual void GetAlbumCards(const std::vector<config::AlbumDataSO::AlbumCard>& /*cards*/) {}
  // The sets, with their cards, of the current album (none while no album runs).
  virtual std::vector<config::AlbumDataSO::AlbumSet> GetCurrentAlbumSets() { return {}; }
  // The player does not own that card yet.
  virtual bool IsNewCard(int /*setIndex*/, int /*cardIndex*/) { return false; }
  // The owned stars pay for the card chest.
  virtual bool ChestRewardActive() { return false; }
  // The album document's active flag.
  virtual bool IsAlbumActive() const { return false; }
  // The HUD's album button.
  virtual void OpenAlbumBtn() {}
  // The album's information panel (after the album tutorial).
  virtual void OpenInfoPanel() {}
  // ---- tester operations ----
  // Every card of the album in play that the player lacks, granted.
  virtual void TestGetAllAlbumCards() {}
  // Every lacking card of that set (0-based), granted.
  virtual void FinishSetTest(int /*setIndex*/) {}
  // The number of sets of the album in play.
  virtual int GetSetCountTest() { return 0; }
  // The album feature's active flag.
  virtual void SetAlbumStateTest(bool /*state*/) {}
};

class IBoardRushController {
 public:
  virtual ~IBoardRushController() = default;
  // Starts Board Rush, or extends it, by `durationMinutes`.
  virtual void IncreaseBoardRushTime(int durationMinutes) {
    LogUnbuiltPowerUp("BoardRush", durationMinutes);
  }
  virtual void HanldeBoardRushOnNewCity() {}
};

class IBuilderBashController {
 public:
  virtual ~IBuilderBashController() = default;
  virtual void IncreaseDiscountTime(int durationMinutes) {
    LogUnbuiltPowerUp("BuilderBash", durationMinutes);
  }
  virtual void Initialize() {}
  // The session discount on landmark upgrades is valid now.
  virtual bool IsSessionDiscountValid() const { return false; }
  // A landmark's upgrade cost after the discount, and the badge picture
  // (a sprite key, "" for none) of the landmark at `buildingIndex`.
  virtual int32_t GetDiscountedUpgradeCost(int /*buildingIndex*/, int32_t cost) { return cost; }
  virtual std::string GetDiscountSprite(int /*buildingIndex*/) { return {}; }
  // The discount's particles over the landmark being built, the
  // `buildingIndex`th of its city.
  virtual void SpawnUpgradeParticles(engine::Transform* /*building*/, int /*buildingIndex*/) {}
  virtual void OnLeaveBuildScene() {}
};

class IEventCalendarController {
 public:
  virtual ~IEventCalendarController() = default;
  virtual void CheckPowerupActivation() {}
};

class ICashGrabController {
 public:
  virtual ~ICashGrabController() = default;
  virtual void IncreaseCashGrabTime(int durationMinutes) {
    LogUnbuiltPowerUp("CashGrab", durationMinutes);
  }
  // The cash-grab mini-game of a chance card; `after` runs when it ends (at
  // once while the mini-game does not exist). `settle` runs right before the
  // claim's payout is saved, so whatever owed the game is cleared in that
  // same commit (at once, before `after`, when no game is played).
  virtual void CashGrabAction(std::function<void()> after, std::function<void()> settle = {}) {
    if (settle) settle();
    if (after) after();
  }
  bool isRunning = false;
};

class IHighRollerController {
 public:
  virtual ~IHighRollerController() = default;
  virtual void IncreaseHighRollerTime(int durationMinutes) {
    LogUnbuiltPowerUp("HighRoller", durationMinutes);
  }
  bool isRunning = false;
  virtual void Initialize() {}
  virtual void SetHighRollerStatus(bool /*active*/, bool /*isMax*/) {}
  virtual void ChangeMultiplier(bool /*isMax*/) {}
};

class ILandmarkRushController {
 public:
  virtual ~ILandmarkRushController() = default;
  virtual void IncreaseLandmarkRushTime(int durationMinutes) {
    LogUnbuiltPowerUp("LandmarkRush", durationMinutes);
  }
  virtual void Initialize() {}
  // A landmark reached its top level undamaged.
  virtual void CompletedBuilding() {}
  // Pays the rush's reward when it is due (back on the board).
  virtual void CheckForReward() {}
};

class IRentFrenzyController {
 public:
  virtual ~IRentFrenzyController() = default;
  virtual void IncreaseRentFrenzyTime(int durationMinutes) {
    LogUnbuiltPowerUp("RentFrenzy", durationMinutes);
  }
  bool isRunning = false;
  virtual void Initialize() {}
};

class IRollMatchController {
 public:
  virtual ~IRollMatchController() = default;
  virtual void IncreaseRollMatchTime(int durationMinutes) {
    LogUnbuiltPowerUp("RollMatch", durationMinutes);
  }
  bool isRunning = false;
  // The roll-match check of a throw; true when it takes over the roll.
  virtual bool DiceRolled(int32_t /*firstDice*/, int32_t /*secondDice*/,
                          std::function<void()> /*rollDiceAction*/,
                          std::function<void()> /*actionAfterRollMatch*/) {
    return false;
  }
};

}  // namespace game

#pragma once
// The pawns the player owns, the active pawn and its figure on the board.
// The shelf chooses among the owned pawns; a change of the active pawn
// swaps the figure with a short animation (holding the roll meanwhile when
// the caller asks).

#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/board/CharacterPawn/PawnModel.h"
#include "game/core/Features/Board/IPawnController.h"

namespace game {

class BoardManager;
class CharacterManager;
class PawnShelfView;

class PawnController : public engine::Component, public IPawnController {
 public:
  // The waits of the figure's swap.
  static constexpr double kCameraSeconds = 0.3;
  static constexpr double kDeactivateSeconds = 0.64;
  static constexpr double kActivateSeconds = 0.9;
  // The answer to opening the shelf while the board is busy.
  static constexpr const char* kBusyNotice =
      "وقتی تاس‌ها آرام گرفتند مهره را عوض کن";

  PawnShelfView* _view = nullptr;
  BoardManager* boardManager = nullptr;
  // The figure now on the board; none before the first InstantiatePawn.
  CharacterManager* activePawn = nullptr;
  // The pawn whose figure is on the board (None before the first one).
  config::PawnType shownPawnType = config::PawnType::None;

  PawnModel& model();

  void GetNewPawn(config::PawnType type) override;
  // Sets the active pawn in the saved state; the figure changes only with
  // InstantiatePawn or ChangePawnIE.
  void ChangeActivePawn(config::PawnType newType) override;
  config::PawnType GetActivePawnType() override;
  // The theme at the pawn's value; out of range gives the hat's.
  const config::PawnDataSO::PawnTheme* GetPawnTheme(config::PawnType type) override;
  std::vector<std::string> GetAllUnlockedPawnNames();
  // Replaces the figure on the board and puts it on its tile.
  void InstantiatePawn() override;
  void ChangePawnIE(bool stopRoll) override;
  bool IsChangingPawn() const { return change_.IsRunning(); }
  // Opens the shelf.
  void OpenViewPanel() override;

  // Developer helpers.
  void TestPawnAnimation();
  void TestPawn();
  void AddRandomPawn();

 protected:
  void Awake() override;

 private:
  engine::Routine ChangePawnRoutine(bool stopRoll);
  void SelectFromShelf(config::PawnType type);

  std::unique_ptr<PawnModel> _model;
  engine::RoutineHandle change_;
  // The running swap holds the roll.
  bool changeHolds_ = false;
};

}  // namespace game

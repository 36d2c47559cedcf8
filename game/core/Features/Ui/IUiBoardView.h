#pragma once
// The UI hub's view of the board: the scenes loaded over it, the parts of the
// board and its HUD a scene hides, the bottom bar, the currency bar's sections
// and the cameras. Every operation does nothing by default.

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

class IBottomGameplayMenu;

class IUiBoardView {
 public:
  virtual ~IUiBoardView() = default;
  // The view from the board to a scene loaded over it, and back.
  virtual void MoveFromBoard() {}
  virtual void BackToBoard(bool /*newCity*/, bool /*distributeHouse*/) {}
  // The parts of the board and its HUD a scene hides.
  virtual void SetEnvironmentState(bool /*state*/) {}
  virtual void SetActiveBoardTopPanel(bool /*state*/) {}
  virtual void SetActiveBoardBottomPanel(bool /*state*/) {}
  virtual void SetActiveSidePanel(bool /*state*/) {}
  virtual void ActiveSingleTournamentPanel(bool /*state*/) {}
  // The section of the currency bar shown next to the cash.
  virtual void ActivateHouse() {}
  virtual void ActivateShield() {}
  virtual void ActivateDice() {}
  // The dice total of the top bar.
  virtual void UpdateDiceText() {}
  // The board's bottom bar: the roll button, the dice and the multiplier.
  virtual IBottomGameplayMenu* bottomGameplayMenu() { return nullptr; }
  virtual void SetCameraToNomrmalZoom() {}
  virtual void SetCameraToNomrmalZoomWithCurve() {}
  // The pawn camera's view of the jail.
  virtual void SetCameraForJail() {}
  // The pawn camera's view of a pawn being changed.
  virtual void SetCameraForChangePawn() {}
  // The roll match's close-up of the board, or back from it.
  virtual void SwitchToRollMatchCamera(bool /*isZoom*/) {}
  // Where a point of the board's world shows on the screen through the board
  // camera (what flights from the board start at); none: the point itself.
  virtual engine::Vector3 ScreenPointOfBoard(engine::Vector3 world) {
    return {world.x, world.y, 0};
  }
  // Where premium-tournament crowns fly: the right-hand menu's contest icon.
  virtual engine::Transform* tournamentPremiumIcon() { return nullptr; }
  // Where quick-win tokens fly: the quick-win panel's bar token.
  virtual engine::Transform* quickWinBarToken() { return nullptr; }

  // The board view of the UI hub registered in the engine registry, else one
  // that does nothing.
  static IUiBoardView& Current();
};

}  // namespace game

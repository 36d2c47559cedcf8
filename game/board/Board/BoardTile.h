#pragma once
// One tile of the board: its name, facing, flags, centre, price label and the
// four events the walk fires on it (landing, passing, entering, leaving). The
// tile kinds derive from it and add their landing handlers.

#include <string>

#include "engine/scene/Component.h"
#include "game/board/Board/AnimState.h"
#include "game/board/Board/TileActionList.h"
#include "game/core/Features/Board/IBoardTile.h"

namespace game {

class BoardManager;
class RentManager;

class BoardTile : public engine::Component, public IBoardTile {
 public:
  // The pawn's facing on this tile, in degrees.
  enum class TileSideRotation { First = 0, Second = 90, Third = 180, Fourth = 270 };

  std::string tileName;
  // The rent targets of the board (wired with the board).
  RentManager* rentManager = nullptr;
  TileActionList TileEvent;       // landing
  TileActionList TileCrossEvent;  // passing over
  TileActionList TileEnterEvent;  // the pawn comes down on the tile
  TileActionList TileExitEvent;   // the pawn leaves the tile
  TileSideRotation tileSideRotation = TileSideRotation::First;
  bool isHeistOrShoutDownTile = false;
  bool isCorner = false;
  engine::Transform* tileCenterTransform = nullptr;
  std::string tileText;  // the label shown on the tile
  int TileIndex = 0;
  AnimState tileAnimator;        // "Down", "Up", "Shine", "Idle", "Jump", "Shoot", "BackToIdle"
  AnimState tileCenterAnimator;  // "Open", "Close"
  bool HasSingleTournamentToken = false;

  // The board that owns the tile (set when the board takes its tiles).
  BoardManager* board = nullptr;

  bool HasRent() const;
  bool HasShield() const;
  bool HasPawn() const;
  bool IsEmpty() const { return !HasRent() && !HasShield() && !HasSingleTournamentToken; }

  void DoTileAction() { TileEvent.Invoke(); }
  void DoTileCrossAction() { TileCrossEvent.Invoke(); }
  void DoTileEnterAction() { TileEnterEvent.Invoke(); }
  void DoTileExitAction() { TileExitEvent.Invoke(); }

  void AddTileAction(const void* target, std::string operation, std::function<void()> action) {
    TileEvent.Add(target, std::move(operation), std::move(action));
  }
  void RemoveTileAction(const void* target, const std::string& operation) {
    TileEvent.Remove(target, operation);
  }
  void AddCrossAction(const void* target, std::string operation, std::function<void()> action) {
    TileCrossEvent.Add(target, std::move(operation), std::move(action));
  }
  void RemoveCrossAction(const void* target, const std::string& operation) {
    TileCrossEvent.Remove(target, operation);
  }
  void AddEnterAction(const void* target, std::string operation, std::function<void()> action) {
    TileEnterEvent.Add(target, std::move(operation), std::move(action));
  }
  void RemoveEnterAction(const void* target, const std::string& operation) {
    TileEnterEvent.Remove(target, operation);
  }
  void AddExitAction(const void* target, std::string operation, std::function<void()> action) {
    TileExitEvent.Add(target, std::move(operation), std::move(action));
  }
  void RemoveExitAction(const void* target, const std::string& operation) {
    TileExitEvent.Remove(target, operation);
  }

  // Scene-bindable actions.
  // Turns the pawn to `rotate` degrees and follows with the camera.
  void RotateCharacter(int rotate);
  // The camera move of RotateCharacter alone.
  void ChangeCameraOffset();
  // Ends a landing: re-opens the roll gate.
  void CanRollAgain();

  engine::Transform* GetTileCenter() const override {
    return tileCenterTransform ? tileCenterTransform : &transform();
  }
  // The name without surrounding blanks.
  std::string GetTileName() const override;

  // Recomputes the price label from the current city's tables and the
  // player's bonuses. Tiles without a price have nothing to compute.
  virtual void UpdateCost() {}
  // The price label; empty on tiles without a price.
  virtual const std::string& PriceText() const;
  // Counts the changes of the price label, so a view redraws it only after
  // one.
  int PriceVersion() const { return priceVersion_; }

  void PlaySelectAnimation() { tileAnimator.Play("Down"); }
  void PlayDeSelectAnimation() { tileAnimator.Play("Up"); }
  void PlayShineAnimation() { tileAnimator.Play("Shine"); }
  void PlayIdleAnimation() { tileAnimator.Play("Idle"); }
  void SpecialJumpTileAniamtion() { tileAnimator.Play("Jump"); }
  void PlayShoot() { tileAnimator.Play("Shoot"); }
  void PlayBackToNormal() { tileAnimator.Play("BackToIdle"); }
  void CrossTileAniamtion() { tileCenterAnimator.Play("Open"); }
  void ComeToTileAnimation() { tileCenterAnimator.Play("Close"); }

 protected:
  // Stores a recomputed price label in `label`, counting a change.
  void SetPriceText(std::string& label, std::string text);

 private:
  int priceVersion_ = 0;
};

}  // namespace game

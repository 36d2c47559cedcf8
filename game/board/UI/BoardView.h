#pragma once
// What the player sees of the board, drawn with the UI widgets: the ring of
// tiles with their colours, Persian names, prices and houses, the pawn hop by
// hop, the two dice, the free-dice countdown, the roll button (large, bottom
// centre) and the auto-roll stop button. The counters are the HUD's (the top
// bar and the bottom bar). The view only reads the state the board's
// components keep, and sets a widget only when what it shows changed; the
// roll button reports to the roll manager.
//
// The roll button shows whether a press would roll: live, pressed while the
// roll it started runs (and while the board is busy), greyed while the
// dice do not cover the multiplier or the button is switched off. A press
// without dice enough also says so for a few seconds, with the free-dice
// countdown highlighted.
//
// The board (not the HUD) is drawn through the board camera: a camera of
// orthographic size `referenceSize` looking at the board's centre shows it
// as built; a smaller size shows it larger, and the camera's position moves
// it by kPixelsPerUnit canvas pixels per world unit. The player's drag and
// pinch arrive on the touch surface under the board (Cinetouch).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Types.h"
#include "engine/scene/Component.h"
#include "game/board/Board/BoardScene.h"
#include "game/core/config/ConfigEnums.h"
#include "game/ui/Hub/BoardProjection.h"
#include "game/ui/Panels/PanelLook.h"

namespace engine {
class CameraRig;
}

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class BoardManager;
class BoardTile;
class BottomGameplayMenu;
class Cinetouch;
class ColorHouseLevelScript;
class DiceManager;
class PawnController;
class RollButton;
class RollManager;

class BoardView : public engine::Component {
 public:
  // Where the board's centre (the world origin) lies on the reference canvas.
  static constexpr engine::Vector2 kBoardCentre = BoardProjection::kBoardCentre;
  // Where the roll button sits: where a thumb expects it.
  static constexpr engine::Vector2 kRollButtonCentre{540, 1650};

  static constexpr int kMinTextSize = game::kMinTextSize;
  // Tile names and prices shrink down to this to fit their tile.
  static constexpr int kSmallestTileTextSize = 14;

  // The roll button's looks.
  enum class RollLook { Live, Pressed, Greyed };
  static constexpr engine::Color kRollLive{46, 125, 50, 255};
  static constexpr engine::Color kRollPressed{20, 70, 24, 255};
  static constexpr engine::Color kRollGreyed{110, 110, 110, 255};
  // The answer to a press without dice enough.
  static constexpr const char* kOutOfDiceText = "تاس کافی نداری";
  static constexpr double kOutOfDiceAnswerSeconds = 3.0;
  // A throw tumbles the dice until the pawn sets off (the dice manager's
  // after-throw wait), then shows the faces thrown.
  static constexpr double kDiceThrowSeconds = 0.4;
  static constexpr engine::Color kCountdownColor{255, 255, 255, 255};
  static constexpr engine::Color kCountdownHighlight{255, 214, 0, 255};

  static engine::Vector2 ToCanvas(engine::Vector3 world) {
    return {kBoardCentre.x + world.x, kBoardCentre.y + world.y};
  }
  // Canvas pixels per world unit of the board camera at `referenceSize`.
  static constexpr float kPixelsPerUnit = BoardProjection::kPixelsPerUnit;

  struct TileWidgets {
    engine::ui::Image* highlight = nullptr;
    engine::ui::Image* body = nullptr;
    engine::ui::Text* name = nullptr;
    engine::ui::Text* price = nullptr;
    std::array<engine::ui::Image*, 4> houses{};
    engine::ui::Image* hotel = nullptr;

    // Worked out when the widgets are built.
    const BoardTile* tile = nullptr;
    const ColorHouseLevelScript* houseLevels = nullptr;  // colour tiles only
    std::string standingName;                            // the name without blanks

    // What the widgets show now.
    int shownPriceVersion = -1;
    int shownAnimationPlays = -1;
  };

  // The components the view reads (owned by the scene).
  BoardManager* boardManager = nullptr;
  DiceManager* diceManager = nullptr;
  RollManager* rollManager = nullptr;
  BottomGameplayMenu* bottomGameplayMenu = nullptr;
  RollButton* rollButtonComponent = nullptr;
  // The rig whose output the board is drawn through (none: as built), and
  // the size at which it shows the board as built.
  const engine::CameraRig* camera = nullptr;
  float referenceSize = 3.81f;
  // The node every drawn part of the board hangs under, and the touch
  // surface beneath it.
  engine::ui::RectTransform* world = nullptr;
  Cinetouch* touch = nullptr;

  std::vector<TileWidgets> tiles;
  engine::ui::Image* pawn = nullptr;
  // The pawn's figure: its picture's colour with its name's first letter.
  engine::ui::Image* pawnCore = nullptr;
  engine::ui::Text* pawnInitial = nullptr;
  PawnController* pawnController = nullptr;
  std::array<engine::ui::Image*, 2> dice{};
  std::array<engine::ui::Text*, 2> diceFaces{};
  engine::ui::Text* countdownText = nullptr;
  engine::ui::Text* standingText = nullptr;
  engine::ui::Text* hintText = nullptr;
  engine::ui::Button* rollButton = nullptr;
  engine::ui::Text* rollLabel = nullptr;

  RollLook rollLook() const { return shownRollLook_; }
  // Called when the roll button is pressed, before the press is handled.
  void OnRollPressed();

 protected:
  void LateUpdate() override;

 private:
  void ShowCamera();
  void ShowTiles();
  void ShowPawnLook();
  void ShowDice();
  void ShowRollButton();
  RollLook CurrentRollLook() const;
  bool DiceCoverTheMultiplier() const;

  // What the labels show now; a label is set again only when its value
  // changed.
  int shownStanding_ = -1;
  engine::Vector2 shownShift_{};
  float shownScale_ = 1;
  config::PawnType shownPawn_ = config::PawnType::None;
  std::array<int, 2> shownFaces_{-1, -1};
  // The dice animators' play counts last seen (-1: not yet), and when each
  // die's throw ends.
  std::array<int, 2> seenThrows_{-1, -1};
  std::array<double, 2> throwEnds_{0, 0};
  int shownAutoRoll_ = -1;
  RollLook shownRollLook_ = RollLook::Live;
  bool rollLookShown_ = false;
  // Until when the answer to a press without dice shows (unscaled time).
  double outOfDiceUntil_ = -1;
};

// Builds the view's canvases for a built board whose tiles lie `tileSpacing`
// apart, makes the roll button the RollButton of `parts` and returns the view.
BoardView* BuildBoardView(engine::Scene& scene, BoardSceneParts& parts, float tileSpacing);

}  // namespace game

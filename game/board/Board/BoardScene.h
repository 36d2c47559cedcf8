#pragma once
// The board part of the gameplay scene, built by code: the 40 tiles of a
// board description with their kinds and scene-bound handlers, the pawn, the
// dice, the roll button and the board's feature managers, wired into the
// gameplay hub. The scene that owns the hub calls BuildBoardScene once.

#include <filesystem>
#include <optional>
#include <string>

#include "game/board/Board/BoardDescription.h"

namespace engine {
class Scene;
}

namespace platform::content {
class ContentSystem;
}

namespace game {

class BoardManager;
class BoardView;
class BottomGameplayMenu;
class CardManager;
class Cinetouch;
class ColorSetScript;
class ColorWheelController;
class DiceManager;
class GameManager;
class JailManager;
class PawnController;
class PawnSelectionTutorial;
class RentManager;
class RollButton;
class RollManager;
class TutorialManager;

struct BoardSceneOptions {
  // Where the board's bundle comes from; without it no board is built.
  platform::content::ContentSystem* content = nullptr;
  std::string boardKey = kDefaultBoardKey;
  // Distance between the centres of two neighbouring tiles, in world units
  // (the board's world is the reference canvas, centred on the board).
  float tileSpacing = 92.0f;
};

// What the build made; every pointer is owned by the scene.
struct BoardSceneParts {
  std::optional<BoardDescription> description;  // empty when no board could be loaded
  BoardManager* boardManager = nullptr;
  DiceManager* diceManager = nullptr;
  RollManager* rollManager = nullptr;
  RollButton* rollButton = nullptr;
  BottomGameplayMenu* bottomGameplayMenu = nullptr;
  PawnController* pawnController = nullptr;
  // The intro's pawn choice, which the intro opens.
  PawnSelectionTutorial* pawnSelectionTutorial = nullptr;
  TutorialManager* tutorialManager = nullptr;
  ColorSetScript* colorSetScript = nullptr;
  ColorWheelController* colorWheelController = nullptr;
  RentManager* rentManager = nullptr;
  JailManager* jailManager = nullptr;
  CardManager* cardManager = nullptr;
  // The drawn board and its touch surface (the camera's drag and pinch).
  BoardView* boardView = nullptr;
  Cinetouch* cinetouch = nullptr;
};

// Builds the board into `scene` and sets the hub's board references.
BoardSceneParts BuildBoardScene(engine::Scene& scene, GameManager& hub,
                                const BoardSceneOptions& options);

}  // namespace game

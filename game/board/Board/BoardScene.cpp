/*
 * Builds the board's object tree in a scene: the managers first, then one object per tile of the
 * loaded description, then the dice, the bottom menu and the drawn view. MakeTile picks the
 * component for a tile's kind and binds its landing handler, while BuildBoardScene places the
 * tiles and wires the parts together. The order of steps matters: the jail and card managers must
 * exist before the tiles that point at them, and the tiles must be handed to the board manager
 * before the pass that gives them their rent manager. The hub's board references are set last.
 */
#include "game/board/Board/BoardScene.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/Board/DiceManager.h"
#include "game/board/CharacterPawn/PawnController.h"
#include "game/board/CharacterPawn/PawnSelectionTutorial.h"
#include "game/board/ColorSet/ColorSetScript.h"
#include "game/board/ColorSet/ColorWheelController.h"
#include "game/board/ColorSet/ColorWheelPanelViewBuild.h"
#include "game/board/RandomCard/CardManager.h"
#include "game/board/RandomCard/CardManagerBuild.h"
#include "game/board/TileAction/ChanceTileScript.h"
#include "game/board/TileAction/ColorHouseLevelScript.h"
#include "game/board/TileAction/ColorTileScript.h"
#include "game/board/TileAction/CommunityChestTileScript.h"
#include "game/board/TileAction/EmptyTileScript.h"
#include "game/board/TileAction/GoTileScript.h"
#include "game/board/TileAction/JailManager.h"
#include "game/board/TileAction/JailManagerBuild.h"
#include "game/board/TileAction/JailTileScript.h"
#include "game/board/TileAction/RailroadTileScript.h"
#include "game/board/TileAction/RentManager.h"
#include "game/board/TileAction/TaxTileScript.h"
#include "game/board/TileAction/UtilityTileScript.h"
#include "game/board/Tutorial/TutorialManager.h"
#include "game/board/UI/BoardView.h"
#include "game/board/UI/BottomGameplayMenu.h"
#include "game/board/UI/BottomGameplayMenuBuild.h"
#include "game/board/UI/PawnPanelsBuild.h"
#include "game/board/UI/RentPanelBuild.h"
#include "game/board/UI/RollButton.h"
#include "game/board/UI/RollManager.h"
#include "game/board/UI/TutorialViewBuild.h"
#include "game/core/Features/Board/IBoardManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/ConfigAssets.h"

namespace game {

namespace {

// Puts the component alone on a new object under `parent`. The scene owns the object, so callers
// keep a plain pointer.
template <typename T>
T* Single(engine::Scene& scene, const char* name, engine::Transform* parent) {
  return scene.CreateGameObject(name, parent)->AddComponent<T>();
}

// The tile component of a description's kind, with its handler bound to the
// landing event (and the gate re-opened after handlers that leave it alone).
BoardTile* MakeTile(engine::GameObject& object, const TileDescription& d,
                    const config::ConfigAssets* assets, JailManager* jail, CardManager* cards) {
  switch (d.kind) {
    case TileKind::Color: {
      auto* tile = object.AddComponent<ColorTileScript>();
      tile->color = d.color.value_or(TileColor::Brown);
      tile->index = d.colorIndex;
      // The tile keeps an address inside the configuration assets, not a copy, so the assets have
      // to outlive it. Without assets the pointer is null; the other kinds with a data asset
      // follow the same rule.
      tile->colorTileDataSO = assets ? &assets->colorTileDataSO : nullptr;
      // The houses get an object of their own below the tile, so they move with it.
      tile->HouseLevelScript = object.scene()
                                   ->CreateGameObject("Houses", &object.transform())
                                   ->AddComponent<ColorHouseLevelScript>();
      // The lambda holds a raw tile pointer, but the event is a member of that same tile, so the
      // handler goes away together with the object it points to.
      tile->TileEvent.BindInScene(tile, "GetReward", [tile] { tile->GetReward(); });
      return tile;
    }
    case TileKind::Utility: {
      auto* tile = object.AddComponent<UtilityTileScript>();
      tile->utilityTileDataSO = assets ? &assets->utilityTileDataSO : nullptr;
      tile->TileEvent.BindInScene(tile, "GetReward", [tile] { tile->GetReward(); });
      return tile;
    }
    case TileKind::Go: {
      auto* tile = object.AddComponent<GoTileScript>();
      tile->goTileDataSO = assets ? &assets->goTileDataSO : nullptr;
      tile->TileEvent.BindInScene(tile, "GetSalary", [tile] { tile->GetSalary(); });
      // Landing on this tile also opens the hub's roll gate; the crossing event below binds the
      // salary alone.
      tile->TileEvent.BindInScene(tile, "CanRollAgain", [tile] { tile->CanRollAgain(); });
      // The salary is paid for passing the start tile too.
      tile->TileCrossEvent.BindInScene(tile, "GetSalary", [tile] { tile->GetSalary(); });
      return tile;
    }
    case TileKind::Tax: {
      auto* tile = object.AddComponent<TaxTileScript>();
      tile->taxTileDataSO = assets ? &assets->taxTileDataSO : nullptr;
      tile->TileEvent.BindInScene(tile, "LosePenalty", [tile] { tile->LosePenalty(); });
      return tile;
    }
    case TileKind::Railroad: {
      auto* tile = object.AddComponent<RailroadTileScript>();
      tile->railroadTileDataSO = assets ? &assets->railroadTileDataSO : nullptr;
      tile->TileEvent.BindInScene(tile, "RailRoadAction", [tile] { tile->RailRoadAction(); });
      return tile;
    }
    case TileKind::Jail: {
      auto* tile = object.AddComponent<JailTileScript>();
      // The jail and card managers are made before the tiles, so these pointers are final here and
      // need no later wiring.
      tile->jailManager = jail;
      tile->jailTileDataSO = assets ? &assets->jailTileDataSO : nullptr;
      tile->TileEvent.BindInScene(tile, "GoToJail", [tile] { tile->GoToJail(); });
      return tile;
    }
    case TileKind::Chance: {
      auto* tile = object.AddComponent<ChanceTileScript>();
      tile->cardManager = cards;
      tile->chanceTileDataSO = assets ? &assets->chanceTileDataSO : nullptr;
      tile->TileEvent.BindInScene(tile, "DrawRandomCard", [tile] { tile->DrawRandomCard(); });
      return tile;
    }
    case TileKind::CommunityChest: {
      auto* tile = object.AddComponent<CommunityChestTileScript>();
      tile->TileEvent.BindInScene(tile, "AddCommunityTileReward",
                                  [tile] { tile->AddCommunityTileReward(); });
      return tile;
    }
    case TileKind::Empty:
      break;
  }
  // Reached for the Empty kind and for a value outside the enum, so the caller gets a tile in
  // either case. Its landing only opens the roll gate again.
  auto* tile = object.AddComponent<EmptyTileScript>();
  tile->TileEvent.BindInScene(tile, "CanRollAgain", [tile] { tile->CanRollAgain(); });
  return tile;
}

}  // namespace

// Missing inputs do not stop the build. Without configuration the tiles get null data pointers,
// and without a loaded board there are no tiles and the description stays empty, yet the managers,
// dice and menu are still made and wired.
BoardSceneParts BuildBoardScene(engine::Scene& scene, GameManager& hub,
                                const BoardSceneOptions& options) {
  BoardSceneParts parts;
  DataManager* data = DataManager::Instance();
  // A missing DataManager and missing assets end alike: a null `assets`, one logged error, and
  // tiles without data.
  const config::ConfigAssets* assets = data ? data->configAssets().get() : nullptr;
  if (!assets) engine::Log::Error("Board: no configuration assets; the tiles pay nothing");

  engine::GameObject* root = scene.CreateGameObject("Board");
  engine::Transform* rootTransform = &root->transform();
  parts.boardManager = root->AddComponent<BoardManager>();
  parts.boardManager->boardParent =
      &scene.CreateGameObject("BoardParent", rootTransform)->transform();

  parts.jailManager = BuildJailManager(scene, rootTransform);
  parts.cardManager = BuildCardManager(scene, rootTransform);
  parts.rentManager = BuildRentManager(scene, rootTransform);
  parts.colorSetScript = Single<ColorSetScript>(scene, "ColorSetScript", rootTransform);
  parts.colorWheelController =
      Single<ColorWheelController>(scene, "ColorWheelController", rootTransform);
  parts.colorWheelController->_view = BuildColorWheelPanelView(scene, rootTransform);
  parts.tutorialManager = Single<TutorialManager>(scene, "TutorialManager", rootTransform);
  parts.pawnController = Single<PawnController>(scene, "PawnController", rootTransform);
  parts.pawnController->boardManager = parts.boardManager;
  parts.pawnController->_view = BuildPawnShelfView(scene, rootTransform);
  parts.pawnSelectionTutorial = BuildPawnSelectionTutorial(scene, rootTransform);

  // Starts without a board, so when there is no content system the tile block below is skipped and
  // the rest still runs.
  BoardLoadResult loaded;
  if (options.content != nullptr) {
    loaded = LoadBoardOrDefault(*options.content, options.boardKey);
  } else {
    engine::Log::Error("Board content: no content system; no board is built");
  }
  if (loaded.board) {
    const BoardDescription& board = *loaded.board;
    // The grid coordinate of the board's centre. It is halved as a float so that an even grid
    // centres between two cells: a size of 11 gives 5, a size of 10 gives 4.5.
    const float middle = float(board.gridSize - 1) / 2.0f;
    engine::Transform* tilesParent = &scene.CreateGameObject("Tiles", rootTransform)->transform();
    std::vector<BoardTile*> tiles;
    for (const TileDescription& d : board.tiles) {
      engine::GameObject* object =
          scene.CreateGameObject("Tile" + std::to_string(d.index), tilesParent);
      // Centres the board on its parent's origin. With 11 cells a side and a spacing of 92, gridX
      // 0 lands at (0 - 5) * 92 = -460 and gridX 10 at +460.
      object->transform().localPosition = {(float(d.gridX) - middle) * options.tileSpacing,
                                           (float(d.gridY) - middle) * options.tileSpacing, 0};
      BoardTile* tile = MakeTile(*object, d, assets, parts.jailManager, parts.cardManager);
      // From here on come the fields that the kinds share; MakeTile has set only what a kind adds.
      tile->tileName = d.name;
      tile->tileText = d.name;
      // The cast does not check its input, so the description's rotation has to be 0, 90, 180 or
      // 270 to match an enumerator.
      tile->tileSideRotation = static_cast<BoardTile::TileSideRotation>(d.rotation);
      tile->isCorner = d.corner;
      tile->isHeistOrShoutDownTile = d.raid;
      // GetTileCenter returns this child; only a tile without one falls back on its own transform.
      tile->tileCenterTransform =
          &scene.CreateGameObject("Center", &object->transform())->transform();
      if (d.corner) {
        // The pawn turns to the next side as it comes down on a corner.
        const int rotation = d.rotation;
        tile->TileEnterEvent.BindInScene(tile, "RotateCharacter",
                                         [tile, rotation] { tile->RotateCharacter(rotation); });
      }
      // The tiles are collected in the description's order. DiceManager later reads the board's
      // list by position, stepping forward by the sum of the dice.
      tiles.push_back(tile);
    }
    // The local vector is given up here; the wiring loop further down reads the tiles from the
    // board manager instead.
    parts.boardManager->SetTiles(std::move(tiles));
    // `board` refers into `loaded.board`, so this move has to come after its last use.
    parts.description = std::move(loaded.board);
  }

  engine::Transform* diceRoot = &scene.CreateGameObject("Dice", rootTransform)->transform();
  parts.diceManager = diceRoot->gameObject().AddComponent<DiceManager>();
  // DiceManager moves this holder after a throw (SetDicePosParent), so it is a child of its own
  // and the dice root and the jail holder stay where they are.
  parts.diceManager->DiceBoardParent =
      &scene.CreateGameObject("DiceBoardParent", diceRoot)->transform();
  parts.diceManager->DiceJailParent =
      &scene.CreateGameObject("DiceJailParent", diceRoot)->transform();

  parts.bottomGameplayMenu = BuildBottomGameplayMenu(scene);
  engine::Transform* hud = &parts.bottomGameplayMenu->transform();
  parts.rollManager = Single<RollManager>(scene, "RollManager", hud);
  // The free-dice countdown is written through this pointer, and skipped while it is null.
  parts.diceManager->bottomGameplayMenu = parts.bottomGameplayMenu;

  // Siblings hold each other, as they were built together.
  parts.diceManager->boardManager = parts.boardManager;
  // The board and dice managers point at each other, so neither could receive the other when it
  // was created; that is why the references are filled in a pass of their own.
  parts.boardManager->diceManager = parts.diceManager;
  parts.boardManager->colorSetScript = parts.colorSetScript;
  parts.colorSetScript->boardManager = parts.boardManager;
  parts.rentManager->boardManager = parts.boardManager;
  parts.colorSetScript->rentManager = parts.rentManager;
  parts.colorSetScript->colorWheelController = parts.colorWheelController;
  parts.boardManager->pawnController = parts.pawnController;
  parts.boardManager->tutorialManager = parts.tutorialManager;
  parts.boardManager->colorWheelController = parts.colorWheelController;
  parts.diceManager->tutorialManager = parts.tutorialManager;
  parts.cardManager->boardManager = parts.boardManager;
  parts.cardManager->tutorialManager = parts.tutorialManager;
  parts.jailManager->diceManager = parts.diceManager;
  parts.pawnSelectionTutorial->pawnController = parts.pawnController;
  parts.pawnSelectionTutorial->tutorialManager = parts.tutorialManager;
  // Goes over the tiles the board manager took, so it does nothing when no board was loaded. The
  // list holds base pointers, so a reference that one kind needs is set after a dynamic_cast.
  for (BoardTile* tile : parts.boardManager->tiles) {
    // BoardTile::HasRent answers false while this is null, whatever the tile's kind.
    tile->rentManager = parts.rentManager;
    if (auto* chance = dynamic_cast<ChanceTileScript*>(tile))
      chance->tutorialManager = parts.tutorialManager;
    if (auto* color = dynamic_cast<ColorTileScript*>(tile))
      color->colorSetScript = parts.colorSetScript;
    if (auto* utility = dynamic_cast<UtilityTileScript*>(tile))
      utility->diceManager = parts.diceManager;
  }
  // The drawn board and HUD; its roll button is the board's RollButton.
  parts.boardView = BuildBoardView(scene, parts, options.tileSpacing);
  // The touch surface comes from the view, so this has to follow BuildBoardView, which must return
  // a view even when no board was loaded.
  parts.cinetouch = parts.boardView->touch;
  parts.tutorialManager->pawnController = parts.pawnController;
  parts.tutorialManager->pawnSelectionTutorial = parts.pawnSelectionTutorial;
  parts.tutorialManager->diceManager = parts.diceManager;
  parts.tutorialManager->boardManager = parts.boardManager;
  parts.tutorialManager->bottomGameplayMenu = parts.bottomGameplayMenu;
  // Runs after the five references above are set, so the builder receives a tutorial manager that
  // is already wired.
  BuildTutorialView(scene.engine(), *parts.tutorialManager);

  // The hub gets plain pointers to objects the scene owns, good only as long as that scene lives.
  // The jail and card managers are not passed on here; callers find them in the returned parts.
  hub.boardManager = parts.boardManager;
  hub.diceManager = parts.diceManager;
  hub.rollManager = parts.rollManager;
  hub.tutorialManager = parts.tutorialManager;
  hub.colorSetScript = parts.colorSetScript;
  hub.colorWheelController = parts.colorWheelController;
  hub.rentManager = parts.rentManager;
  hub.pawnController = parts.pawnController;
  hub.cinetouch = parts.cinetouch;
  return parts;
}

}  // namespace game

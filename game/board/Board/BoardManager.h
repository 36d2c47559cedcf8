#pragma once
// The board: its tiles in walking order, the tile the pawn stands on, the
// scenery of the current city, the walk after a roll, the placing of house
// tokens and a few board-wide animations.
//
// A walk is kept in the preferences store while it runs ("PendingWalk": the
// tile reached, the steps left and the two faces thrown), written in the same
// commit as whatever the steps paid, so a process stopped in the middle of a
// walk finishes it at the next start: the landing is neither lost nor paid
// twice, and pays for the sum that was thrown.

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Features/Board/IBoardManager.h"

namespace game {

class BoardTile;
class CharacterManager;
class CharacterReactionManager;
class ColorSetScript;
class ColorWheelController;
class DiceManager;
class IPawnController;
class ITutorialManager;

// The root of a board environment: the scenery shown around the tiles.
class EnvironmentPrefabScript : public engine::Component {
 public:
  std::string templateName;
  bool shadowsOn = true;  // of the scenery's lights
  // The scenery's decorative figures, when it has them.
  CharacterReactionManager* characterReactionManager = nullptr;
  // On devices with at most 3095 MB of memory the scenery casts no shadows.
  void AdjustLight(int systemMemoryMb) {
    if (systemMemoryMb <= 3095) shadowsOn = false;
  }
};

class BoardManager : public engine::Component, public IBoardManager {
 public:
  static constexpr const char* kPendingWalkKey = "PendingWalk";
  // The largest face a preset die may show (the tester's dice).
  static constexpr int kMaxFace = 100;

  engine::Transform* boardParent = nullptr;
  EnvironmentPrefabScript* environment = nullptr;
  CharacterManager* characterManager = nullptr;
  // Siblings built with the board.
  DiceManager* diceManager = nullptr;
  ColorSetScript* colorSetScript = nullptr;
  IPawnController* pawnController = nullptr;
  ITutorialManager* tutorialManager = nullptr;
  ColorWheelController* colorWheelController = nullptr;
  std::vector<BoardTile*> tiles;
  int CharacterTileStand = 0;
  std::string currentBoardName;
  // Memory of the device, for the scenery's lights.
  int systemMemoryMb = 4096;

  using TileChecker = std::function<bool(const BoardTile&)>;

  // Draws a pick-up's figure on a tile (set by the board's view).
  std::function<engine::GameObject*(const BoardTile& tile, const std::string& name)> pickupLook;
  // Draws a tournament token on a tile (set by the board's view).
  std::function<engine::GameObject*(const BoardTile& tile, const std::string& name)> tokenLook;
  // Fills a new environment with what it shows (set by the board's view).
  std::function<void(EnvironmentPrefabScript& environment)> environmentLook;

  int TileCount() const override { return int(tiles.size()); }
  IBoardTile* TileAt(int index) override;
  int PawnTileIndex() const override { return CharacterTileStand; }
  bool IsShieldableTile(int index) const override;
  void AddLandingAction(int index, const void* target, const std::string& operation,
                        std::function<void()> action) override;
  void RemoveLandingAction(int index, const void* target, const std::string& operation) override;
  engine::GameObject* CreateTilePickup(int index, const std::string& name) override;
  bool IsTileEmpty(int index) const override;
  void SetTournamentToken(int index, bool has) override;
  engine::GameObject* CreateTileToken(int index, const std::string& name) override;

  // Takes the scene's tiles (their index is their place in the list).
  void SetTiles(std::vector<BoardTile*> boardTiles);

  void SetupBoard() override;
  // The environment template of the current city.
  std::string GetCorrectBoardEnvironment();
  void SetCharacterStartingTile() override;
  void ResetCharacterStartingTile() override;
  void putPawnOnBoard() override;
  // The old pawn goes (a new city brings a new one).
  void DestroyCharacter() override;
  void SetEnvironmentActive(bool active) override;
  ICharacterReactionManager* CharacterReactions() override;
  // Starts the walk and returns at once.
  void MoveCharacter(int moveCount, bool specialJump) override;
  // The dice of a throw were just spent: the throw is kept as a walk not yet
  // begun (with its doubles reward still owed), in the same commit as the
  // spend, so a stop before the walk begins still walks it at the next start.
  void NoteThrow(int firstFace, int secondFace);
  // Called just before the doubles reward is paid, so the reward and the
  // walk that no longer owes it are committed together.
  void NoteDoublesPaid();
  bool IsWalking() const { return walking_ > 0; }
  int NearestHeistOrShoutDownTile() const;

  template <typename T>
  std::map<int, T*> GetCorrectTiles(const TileChecker& tileChecker) const {
    std::map<int, T*> found;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      BoardTile* tile = tiles[i];
      if (!tile || !tileChecker(*tile)) continue;
      T* typed = dynamic_cast<T*>(tile);
      if (!typed)
        throw std::logic_error("board tile " + std::to_string(i) + " is no " + typeid(T).name());
      found[int(i)] = typed;
    }
    return found;
  }

  template <typename T>
  T* GetTile(int index) const {
    if (index < 0 || index >= int(tiles.size()) || !tiles[index]) return nullptr;
    T* typed = dynamic_cast<T*>(tiles[index]);
    if (!typed)
      throw std::logic_error("board tile " + std::to_string(index) + " is no " + typeid(T).name());
    return typed;
  }

  // Places the saved house tokens; the caller waits for it.
  engine::Routine DistributeHouseTokensIE() override;
  // The wait between two tokens when `tokens` are placed in one run.
  static double HouseTokenDelay(int tokens);

  // Recomputes the price label of every tile (colour, utility and tax tiles
  // have one): after a new city, or a change of a bonus a label holds.
  void UpdateTilesText() override;
  int CameraOffsetSideIndex() const override;
  void PlayShineForAllTiles() override;
  // The rent shot on the pawn's tile; `shootRentItem` plays the marker's shot.
  void PlayThrowRent(std::function<void()> shootRentItem, std::function<void()> doAfter);

  // "Jump" on the landing tile and the two tiles either side of it (around
  // the ring).
  void ShakeTilesAround(int tileIndex);
  // After the shake: the tiles around go back to "Idle" and the landing
  // tile shows the pawn again ("Down").
  void SettleTilesAround(int tileIndex);

  // The walk interrupted by a stopped process, if one is saved.
  struct PendingWalk {
    int tile = 0;
    int remaining = 0;
    bool specialJump = false;
    bool doublesUnpaid = false;  // thrown, but the walk has not begun
    // The faces of the throw; records written before they were kept have none.
    std::optional<std::pair<int, int>> faces;
  };
  std::optional<PendingWalk> ReadPendingWalk();

 protected:
  void Start() override;

 private:
  engine::Routine Walk(int moveCount, bool specialJump, int generation);
  engine::Routine ResumeInterruptedWalk();
  engine::Routine ShineRoutine();
  engine::Routine ThrowRentRoutine(std::function<void()> shootRentItem,
                                   std::function<void()> doAfter);
  void WritePendingWalk(int tile, int remaining, bool specialJump, bool doublesUnpaid = false);
  // The faces the dice show now (those of the walk's throw).
  std::pair<int, int> CurrentFaces() const;
  void ClearPendingWalk();
  void SaveTileIndex();
  void FlushPrefs();

  int walking_ = 0;
  int walkGeneration_ = 0;
  // This process has thrown: the saved walk is its own, not a stopped one.
  bool thrownHere_ = false;
};

}  // namespace game

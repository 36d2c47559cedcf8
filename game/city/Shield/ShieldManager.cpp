/*
 * Places the shield pick-ups and moves each one after it is collected. The tile indices live in
 * the player state, and shieldGameObjects holds the figures standing on them; SetUpShield and
 * RemovePickup keep figure and landing action in step. CreateShieldTiles restores the saved tiles
 * and draws those still lacking, and a landing then runs ShieldAction, which awards the shields
 * and has ChangeShieldTile pick the next place. CreateShieldTiles has to run first, as it finds
 * the board that the other steps use.
 */
#include "game/city/Shield/ShieldManager.h"

#include <algorithm>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "game/core/Features/Board/IBoardManager.h"
#include "game/core/Features/Board/IBoardTile.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {
namespace {

bool Holds(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void ShieldManager::CreateShieldTiles() {
  GameManager* hub = GameManager::instance();
  if (boardManager == nullptr && hub) boardManager = hub->boardManager;
  // The functions called below dereference the player state without a check of their own, so this
  // one covers them.
  if (boardManager == nullptr || DataManager::Instance() == nullptr) {
    engine::Log::Error("Shields: no board or player state; no pick-up is placed");
    return;
  }
  for (int index : GetToBeShieldedTiles()) SetUpShield(index);
}

// Returns the saved tiles after correcting them, and writes them back only if something changed.
// The board must be set: without it the tile count is 0 and each saved index would be dropped.
std::vector<int> ShieldManager::GetOldShieldedTiles() {
  DataManager& data = *DataManager::Instance();
  std::vector<int> saved = data.GetShieldedTilesIndex();
  // A saved index that is no tile of this board is dropped.
  const int tiles = boardManager ? boardManager->TileCount() : 0;
  const auto before = saved.size();
  saved.erase(
      std::remove_if(saved.begin(), saved.end(), [tiles](int i) { return i < 0 || i >= tiles; }),
      saved.end());
  bool changed = saved.size() != before;
  if (data.GetSeeShieldTutorial() == 0 && !saved.empty() && !Holds(saved, kTutorialTile) &&
      boardManager && boardManager->IsShieldableTile(kTutorialTile)) {
    // The last pick-up is moved, not added, so the number stays the same: {4, 12} becomes {4, 19}.
    saved.back() = kTutorialTile;
    changed = true;
  }
  if (changed) data.SetShieldedTilesIndex(saved);
  return saved;
}

std::vector<int> ShieldManager::GetToBeShieldedTiles() {
  DataManager& data = *DataManager::Instance();
  std::vector<int> tiles = GetOldShieldedTiles();
  // With 3 pick-ups wanted and 1 saved, 2 are drawn. If more are saved than wanted, the surplus
  // stays.
  const int need = data.GetBoardShieldCount() - int(tiles.size());
  if (need <= 0) return tiles;
  for (int index : GenerateNewShieldableTiles(need)) tiles.push_back(index);
  data.SetShieldedTilesIndex(tiles);
  return tiles;
}

std::vector<int> ShieldManager::Candidates() const {
  std::vector<int> found;
  if (boardManager == nullptr) return found;
  for (int i = 0; i < boardManager->TileCount(); ++i)
    if (boardManager->IsShieldableTile(i)) found.push_back(i);
  return found;
}

std::vector<int> ShieldManager::GenerateNewShieldableTiles(int count) {
  std::vector<int> candidates = Candidates();
  // Returns before the tutorial rules, so this list can include the tile they exclude.
  if (count == -1) return candidates;
  std::vector<int> taken;
  DataManager& data = *DataManager::Instance();
  if (data.GetSeeShieldTutorial() == 0) {
    const int pawnTile = data.GetCharacterTileIndex();
    // Places at most one tutorial pick-up, trying 19 before 21 and skipping the tile the pawn
    // stands on. With the pawn on 19, tile 21 is taken if it is a candidate. A count of 1 is then
    // used up, and the random draw below does not run.
    for (int tutorial : {kTutorialTile, kTutorialSecondTile}) {
      if (count > 0 && Holds(candidates, tutorial) && pawnTile != tutorial) {
        taken.push_back(tutorial);
        candidates.erase(std::find(candidates.begin(), candidates.end(), tutorial));
        --count;
        break;
      }
    }
    candidates.erase(std::remove(candidates.begin(), candidates.end(), kTutorialExcludedTile),
                     candidates.end());
  }
  for (; count > 0; --count) {
    if (candidates.empty()) {
      engine::Log::Warning("Shields: no shieldable tile is left; ", count,
                           " pick-ups are not placed");
      break;
    }
    // The position indexes the vector directly, so it has to stay below its size. Erasing the
    // drawn tile keeps one call from returning it twice.
    const int at = engine().random().Range(0, int(candidates.size()));
    taken.push_back(candidates[std::size_t(at)]);
    candidates.erase(candidates.begin() + at);
  }
  return taken;
}

void ShieldManager::SetUpShield(int index) {
  // Clears an earlier pick-up on this tile first, so that setting it up again leaves neither a
  // second figure nor a second landing action.
  RemovePickup(index);
  shieldGameObjects[index] =
      boardManager->CreateTilePickup(index, "ShieldPickup" + std::to_string(index));
  boardManager->AddLandingAction(index, this, kShieldAction, [this] { ShieldAction(); });
}

void ShieldManager::RemovePickup(int index) {
  auto found = shieldGameObjects.find(index);
  if (found == shieldGameObjects.end()) return;
  // The figure may be null, yet its map entry still means a landing action was added, so the
  // removal goes on in either case.
  if (found->second) engine().Destroy(found->second);
  shieldGameObjects.erase(found);
  boardManager->RemoveLandingAction(index, this, kShieldAction);
}

void ShieldManager::ShieldAction() {
  DataManager* data = DataManager::Instance();
  GameManager* hub = GameManager::instance();
  if (data == nullptr || hub == nullptr || boardManager == nullptr) return;
  const int m = data->GetGameMultiplier();
  const int k = boardManager->PawnTileIndex();
  IBoardTile* tile = boardManager->TileAt(k);
  // The automatic roll is stopped before the award. If there is no wallet or tile to award with,
  // the other branch resumes it, so that the game does not stall.
  hub->ForceStopRollDice();
  if (hub->currencyManager && tile) {
    hub->currencyManager->AddShield(m, *tile);
  } else {
    hub->ContinueRollDice(true);
  }
  // Uses the tile index read before the award, so the pick-up that was landed on is the one that
  // moves.
  ChangeShieldTile(k);
}

void ShieldManager::ChangeShieldTile(int oldIndex) {
  DataManager& data = *DataManager::Instance();
  // Drawn while the old tile is still saved, so neither it nor any other
  // pick-up tile can come up.
  const std::vector<int> drawn = GenerateNewShieldableTiles(1);
  std::vector<int> saved = data.GetShieldedTilesIndex();
  // If no tile could be drawn, the list just becomes one shorter, and the next CreateShieldTiles
  // draws the missing pick-up.
  saved.erase(std::remove(saved.begin(), saved.end(), oldIndex), saved.end());
  RemovePickup(oldIndex);
  for (int index : drawn) {
    SetUpShield(index);
    saved.push_back(index);
  }
  data.SetShieldedTilesIndex(saved);
}

void ShieldManager::PrintShieldableTiles() {
  for (int index : GenerateNewShieldableTiles(-1)) engine::Log::Info("Shieldable tile: ", index);
}

}  // namespace game

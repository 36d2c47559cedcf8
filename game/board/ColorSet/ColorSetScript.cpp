/*
 * Cashes in finished colour sets. SetupColorTileScript subscribes to the rewards and fills the
 * tile dictionary, from which TriggerColorSetActivation marks the full sets, so it has to run
 * first. A paid reward on a tile of a marked set then stops the dice and starts one coroutine,
 * which empties the set, grants its XP tile by tile and hands over to the colour wheel. The points
 * still owed sit in one preferences record, which Start reads back to finish an interrupted run.
 */
#include "game/board/ColorSet/ColorSetScript.h"

#include "engine/core/Log.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/ColorSet/ColorWheelController.h"
#include "game/board/TileAction/ColorHouseLevelScript.h"
#include "game/board/TileAction/ColorTileScript.h"
#include "game/board/TileAction/RentManager.h"
#include "game/core/Features/Reward/IXpManager.h"
#include "game/core/Features/Tournament/ITournamentSingleController.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/DataManagerKeysStore.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {

// Where the tile's centre shows on the screen: the XP flies from there.
engine::Vector3 TilePoint(ColorTileScript& tile) {
  engine::Transform* centre = tile.GetTileCenter();
  return IUiBoardView::Current().ScreenPointOfBoard(centre ? centre->position()
                                                           : engine::Vector3{});
}

}  // namespace

void ColorSetScript::Start() {
  if (OwedXp() > 0) StartCoroutine(GrantOwedXp());
}

// Returns the second number of the record, so colour 3 with 2 points gives 2. A record that is not
// two numbers, or whose points lie outside 0 to 1000, is deleted and counts as nothing owed.
int ColorSetScript::OwedXp() {
  DataManager* data = DataManager::Instance();
  if (!data || !data->Prefs().HasKey(kCashInKey)) return 0;
  const std::string text = data->Prefs().GetString(kCashInKey, "");
  const auto parts = prefkeys::SplitTiles(text);
  if (!parts || parts->size() != 2 || (*parts)[1] < 0 || (*parts)[1] > 1000) {
    engine::Log::Warning("Colour sets: ", kCashInKey, " holds no cash-in (\"", text,
                         "\"); it is dropped");
    data->Prefs().DeleteKey(kCashInKey);
    return 0;
  }
  return (*parts)[1];
}

// Zero or less deletes the key instead of storing 0. Each call ends in a commit, so changes staged
// in the store before it go along.
void ColorSetScript::SetOwedXp(TileColor color, int owed) {
  DataManager* data = DataManager::Instance();
  if (!data) return;
  if (owed > 0) {
    data->Prefs().SetString(kCashInKey, prefkeys::JoinTiles({int(color), owed}));
  } else {
    data->Prefs().DeleteKey(kCashInKey);
  }
  data->CommitPlayerState();
}

engine::Routine ColorSetScript::GrantOwedXp() {
  // After the hub's start sequence and the XP keeper's own resume.
  co_await engine::EndOfFrame();
  const int owed = OwedXp();
  // Read after the wait, because a cash-in started meanwhile owns the record and pays its own
  // points.
  if (owed <= 0 || IsCashingIn()) co_return;
  engine::Log::Info("Colour sets: ", owed, " XP of an interrupted cash-in are granted");
  DataManager* data = DataManager::Instance();
  // Used unchecked below: a result above 0 means that OwedXp has just validated this text.
  const auto parts = prefkeys::SplitTiles(data->Prefs().GetString(kCashInKey, ""));
  const TileColor color = TileColor((*parts)[0]);
  GameManager* hub = GameManager::instance();
  // The key goes before the gain, so a later start cannot pay the same points again.
  SetOwedXp(color, 0);
  if (hub && hub->xpManager) hub->xpManager->GainXp(owed, {}, "ColorSet", nullptr, false);
  if (data) data->CommitPlayerState();
}

bool ColorSetScript::IsColorTile(const BoardTile* tile) {
  return dynamic_cast<const ColorTileScript*>(tile) != nullptr;
}

void ColorSetScript::SetupColorTileScript() {
  // Keeps a repeated call from subscribing twice, which would report each reward twice. The
  // dictionary below is still rebuilt every time.
  if (!subscribed_) {
    subscribed_ = true;
    auto cashIn = [this](int tileIndex) { ActivationColorSetReward(tileIndex); };
    if (rentManager) rentManager->OnRentRewardReceived.AddListener(cashIn);
    GameManager* hub = GameManager::instance();
    if (hub && hub->tournamentSingleController)
      hub->tournamentSingleController->OnTournamentRewardReceived.AddListener(cashIn);
  }
  colorTileDictionary.clear();
  if (!boardManager) return;
  colorTileDictionary = boardManager->GetCorrectTiles<ColorTileScript>(
      [](const BoardTile& tile) { return IsColorTile(&tile); });
}

void ColorSetScript::TriggerColorSetActivation() {
  for (TileColor color : kAllTileColors) CheckColorSetActivation(color);
}

// Asks the board anew, so the cash-in does not depend on when colorTileDictionary was last filled.
std::vector<ColorTileScript*> ColorSetScript::TilesOf(TileColor color) const {
  std::vector<ColorTileScript*> tiles;
  if (!boardManager) return tiles;
  for (auto& [index, tile] : boardManager->GetCorrectTiles<ColorTileScript>(
           [](const BoardTile& t) { return IsColorTile(&t); }))
    if (tile->color == color) tiles.push_back(tile);
  return tiles;
}

void ColorSetScript::CheckColorSetActivation(TileColor color) {
  std::vector<ColorTileScript*> tiles;
  for (auto& [index, tile] : colorTileDictionary)
    if (tile->color == color) tiles.push_back(tile);
  if (tiles.empty()) return;
  for (ColorTileScript* tile : tiles)
    if (!tile->IsMax()) return;
  for (ColorTileScript* tile : tiles) tile->SetColorSetIsActive(true);
}

void ColorSetScript::ActivationColorSetReward(int tileIndex) {
  if (!boardManager) return;
  auto* tile = IsColorTile(boardManager->GetTile<BoardTile>(tileIndex))
                   ? boardManager->GetTile<ColorTileScript>(tileIndex)
                   : nullptr;
  // Other tiles and sets that are not complete are no cash-in.
  if (!tile || !tile->ColorSetIsActive) return;
  if (IsCashingIn()) {
    engine::Log::Warning("Colour set of tile ", tileIndex, ": a cash-in runs already; ignored");
    return;
  }
  // The dice are held before the coroutine starts. The wheel series releases them at its end, or
  // the cash-in does when there is no wheel.
  if (GameManager* hub = GameManager::instance()) hub->ForceStopRollDice();
  StartCoroutine(cashIn_, ActivationColorSetRewardIE(tile->color));
}

engine::Routine ColorSetScript::ActivationColorSetRewardIE(TileColor color) {
  const std::vector<ColorTileScript*> tiles = TilesOf(color);
  GameManager* hub = GameManager::instance();
  DataManager* data = DataManager::Instance();
  ColorWheelController* wheel = colorWheelController;
  // From here on the set is spent and its points and wheel are owed, in one
  // commit: a stop before they are granted grants them at the next start.
  for (ColorTileScript* tile : tiles) tile->SetLevel(0);
  if (wheel) wheel->OweWheel(color);
  int owed = int(tiles.size());
  SetOwedXp(color, owed);
  co_await engine::Wait(1.0);

  // A local count predicts which point completes the level. With 8 XP, a limit of 10 and three
  // tiles, the first makes 9, the second makes 10 and completes it, and one point is left for the
  // callback.
  int xp = data ? data->GetXP() : 0;
  const int next = data ? data->GetNextLevelXp() : 0;
  bool reached = false;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    ColorTileScript* tile = tiles[i];
    ++xp;
    const bool completes = !reached && xp >= next;
    std::function<void(bool)> after;
    if (completes) {
      reached = true;
      // The points of the tiles after this one, which the level-up does not
      // count, follow it; then the wheel.
      const int extraXp = int(tiles.size() - i - 1);
      const engine::Vector3 from = transform().position();
      // May run after this loop pass has ended, so it holds copies of its values and looks the hub
      // up again.
      after = [this, extraXp, from, color](bool) {
        GameManager* h = GameManager::instance();
        if (extraXp > 0 && h && h->currencyManager)
          h->currencyManager->AddXp(extraXp, from, false, false);
        SetOwedXp(color, OwedXp() - extraXp);
        if (colorWheelController) {
          colorWheelController->GetWheelReward({color}, true);
        } else if (h) {
          h->ContinueRollDice(true);
        }
      };
    }
    // The levels are already 0; the houses on show are cleared here, one tile each half second.
    tile->SetLevel(0);
    if (tile->HouseLevelScript) tile->HouseLevelScript->AdjustHousesOnTile(tile->GetLevel());
    tile->SetColorSetIsActive(false);
    if (hub && hub->xpManager) {
      if (reached && !completes) {
        // Paid after the level-up by the step above.
        hub->xpManager->ShowGainFakeXp(1, TilePoint(*tile));
      } else {
        // Falls only for points granted in this loop: 3, 2, then 1 in the example above, and that
        // last 1 is the callback's to pay.
        --owed;
        // The point's decrement is written before the gain (whose callback
        // may take the later points off) and committed with it.
        DataManager* d = DataManager::Instance();
        if (d) d->Prefs().SetString(kCashInKey, prefkeys::JoinTiles({int(color), owed}));
        hub->xpManager->GainXp(1, TilePoint(*tile), "ColorSet", after, true);
        // The record is read back because the callback may have lowered it already; writing `owed`
        // here would bring paid points back.
        SetOwedXp(color, OwedXp());
      }
    } else if (after) {
      // Without an XP keeper the step is run directly, so the wheel or the dice still follow.
      after(false);
    }
    co_await engine::Wait(0.5);
  }
  // After a level-up the callback starts the wheel; doing it here as well would start it twice.
  if (!reached) {
    if (wheel) {
      wheel->GetWheelReward({color}, true);
    } else if (hub) {
      hub->ContinueRollDice(true);
    }
  }
}

}  // namespace game

/*
 * Runs the pawn's walk, the scenery swap and the placing of house tokens over one shared list of
 * tiles. NoteThrow records a throw and MoveCharacter starts Walk, which advances
 * CharacterTileStand tile by tile and rewrites the saved record as it goes. After a restart,
 * ResumeInterruptedWalk reads that record and feeds the remaining steps into the same Walk.
 * SetTiles has to come first, since the starting tile, the walk and the animations all index that
 * list. Walk asks for a commit only at its start and its end, so the order of the writes in
 * between decides what is saved together.
 */
#include "game/board/Board/BoardManager.h"

#include <algorithm>
#include <set>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/board/Board/DiceManager.h"
#include "game/board/BoardCharacters/CharacterReactionManager.h"
#include "game/board/CharacterPawn/CharacterAnimation.h"
#include "game/board/CharacterPawn/CharacterManager.h"
#include "game/board/CharacterPawn/PawnController.h"
#include "game/board/ColorSet/ColorSetScript.h"
#include "game/board/ColorSet/ColorWheelController.h"
#include "game/board/TileAction/ColorHouseLevelScript.h"
#include "game/board/TileAction/ColorTileScript.h"
#include "game/board/Tutorial/TutorialManager.h"
#include "game/core/Features/Event/IAlbumController.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/DataManagerKeysStore.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/ArtDataSO.h"
#include "game/rewards/LevelUp/XpManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {

// Where the tile's centre shows on the screen through the board camera.
engine::Vector3 ScreenPoint(BoardTile& tile) {
  return IUiBoardView::Current().ScreenPointOfBoard(tile.GetTileCenter()->position());
}

}  // namespace

// Entries must not be null, since each one is written to here. The pointers are only kept; this
// class does not delete the tiles. CharacterTileStand is left as it was, so a new list needs
// SetCharacterStartingTile after it.
void BoardManager::SetTiles(std::vector<BoardTile*> boardTiles) {
  tiles = std::move(boardTiles);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    tiles[i]->TileIndex = int(i);
    tiles[i]->board = this;
  }
}

void BoardManager::Start() {
  // A walk left unfinished by the last process is finished first: no press
  // may start another throw on the same pawn before it has begun. A throw
  // made before this start wrote its own record and walks it itself.
  if (!thrownHere_ && ReadPendingWalk() && !tiles.empty()) {
    // Closed at once, because the routine started below waits for the end of the frame before it
    // gets to the gate itself.
    if (GameManager* hub = GameManager::instance()) hub->canRollAgain = false;
  }
  StartCoroutine(ResumeInterruptedWalk());
}

// ---- Environment --------------------------------------------------------------

std::string BoardManager::GetCorrectBoardEnvironment() {
  DataManager* data = DataManager::Instance();
  const config::ArtDataSO* art = data ? data->GetArtDataSO() : nullptr;
  if (!art) return kDefaultBoardKey;
  // The city level is used directly as a zero-based index; a level past the end of the list gets
  // the default board instead of failing.
  const int level = data->GetCityLevel();
  if (level >= 0 && level < int(art->cityArtDatas.size())) {
    const auto& city = art->cityArtDatas[level];
    // Both the environment and its reference must be filled in; a half-filled city entry is
    // treated as having none.
    if (city.cityBoardEnvironment.has_value() && !city.cityBoardAssetReference.empty())
      return city.cityBoardAssetReference;
  }
  return art->defaultBoardEnvironment.empty() ? std::string(kDefaultBoardKey)
                                              : art->defaultBoardEnvironment;
}

void BoardManager::SetupBoard() {
  const std::string name = GetCorrectBoardEnvironment();
  // Makes repeated calls cheap: the scenery is rebuilt only when the template name changes, for
  // instance after a move to a new city.
  if (environment && currentBoardName == name) return;
  if (environment) engine().Destroy(&environment->gameObject());
  engine::GameObject* object =
      gameObject().scene()->CreateGameObject(name, boardParent ? boardParent : &transform());
  environment = object->AddComponent<EnvironmentPrefabScript>();
  environment->templateName = name;
  environment->AdjustLight(systemMemoryMb);
  currentBoardName = name;
  // Runs last, so the callback receives a component whose templateName and shadowsOn are already
  // set.
  if (environmentLook) environmentLook(*environment);
}

// ---- The pawn's tile -------------------------------------------------------------

void BoardManager::SetCharacterStartingTile() {
  if (tiles.empty()) return;
  DataManager* data = DataManager::Instance();
  int index = data ? data->GetCharacterTileIndex() : 0;
  // The record wins over the saved index because Walk saves the index only at the landing. After 3
  // of 7 steps from tile 38 on a 40-tile ring, the index still says 38 while the record says tile
  // 1 with 4 steps left.
  if (auto pending = ReadPendingWalk()) index = pending->tile;
  if (index < 0 || index >= int(tiles.size())) {
    engine::Log::Warning("Board: saved tile ", index, " is not on the board; the pawn starts on 0");
    index = 0;
  }
  CharacterTileStand = index;
  BoardTile* tile = tiles[index];
  if (characterManager) {
    characterManager->SetCharacterPos(tile->GetTileCenter()->position());
    characterManager->SetCharacterRotation(static_cast<int>(tile->tileSideRotation));
  }
  tile->PlaySelectAnimation();
}

void BoardManager::ResetCharacterStartingTile() {
  if (DataManager* data = DataManager::Instance()) data->SetCharacterTileIndex(0);
  SetCharacterStartingTile();
}

void BoardManager::DestroyCharacter() {
  if (!characterManager) return;
  engine::GameObject* pawn = &characterManager->gameObject();
  // Cleared before the object is destroyed, so the null checks elsewhere see no pawn from here on;
  // Walk then moves without one.
  characterManager = nullptr;
  engine().DestroyImmediate(pawn);
}

void BoardManager::SetEnvironmentActive(bool active) {
  if (environment) environment->gameObject().SetActive(active);
}

ICharacterReactionManager* BoardManager::CharacterReactions() {
  return environment ? environment->characterReactionManager : nullptr;
}

void BoardManager::putPawnOnBoard() {
  if (pawnController) pawnController->InstantiatePawn();
  if (characterManager && characterManager->characterAnimation)
    characterManager->characterAnimation->PlayStartOnGoTile();
}

// ---- The walk -------------------------------------------------------------------

void BoardManager::MoveCharacter(int moveCount, bool specialJump) {
  if (tiles.empty()) {
    engine::Log::Error("Board: a walk of ", moveCount, " on a board without tiles");
    return;
  }
  // A negative count becomes 0, which takes no step and only saves the current tile. The raised
  // generation marks this walk as the newest, so an older one that is still finishing leaves the
  // saving to it.
  StartCoroutine(Walk(std::max(0, moveCount), specialJump, ++walkGeneration_));
}

// The record takes its faces from the dice manager, not from these arguments, so the dice must
// already show the throw. No commit is requested here; the caller's own commit carries the record.
// Two fours from tile 12 are stored as tile 12, 8 steps, doubles owed.
void BoardManager::NoteThrow(int firstFace, int secondFace) {
  const int moveCount = firstFace + secondFace;
  if (tiles.empty() || moveCount < 1) return;
  thrownHere_ = true;
  WritePendingWalk(CharacterTileStand, moveCount, false, firstFace == secondFace);
}

// Rewrites the record with the doubles flag off and leaves the commit to the caller. The faces are
// read from the dice again, so they must still be those of the throw.
void BoardManager::NoteDoublesPaid() {
  auto pending = ReadPendingWalk();
  if (pending && pending->doublesUnpaid)
    WritePendingWalk(pending->tile, pending->remaining, pending->specialJump);
}

engine::Routine BoardManager::Walk(int moveCount, bool specialJump, int generation) {
  // A counter and not a flag, because a landing can start the next walk before this one has ended.
  ++walking_;
  const int n = int(tiles.size());
  if (moveCount > 0) {
    // The dice of this walk are spent: commit that together with the walk.
    WritePendingWalk(CharacterTileStand, moveCount, specialJump);
    FlushPrefs();
  }
  for (int i = 0; i < moveCount; ++i) {
    BoardTile* from = tiles[CharacterTileStand];
    from->DoTileExitAction();
    from->PlayDeSelectAnimation();
    from->CrossTileAniamtion();
    // Moved on before the step is played, so the enter action already finds the pawn on the new
    // tile. The modulo wraps the ring: 39 is followed by 0 on 40 tiles.
    CharacterTileStand = (CharacterTileStand + 1) % n;
    const bool last = i + 1 == moveCount;
    BoardTile* to = tiles[CharacterTileStand];
    // Captures by value, as the step decides when to call it. The landing tile skips the passing
    // animation.
    auto enter = [to, last] {
      to->DoTileEnterAction();
      to->PlaySelectAnimation();
      if (!last) to->ComeToTileAnimation();
    };
    if (characterManager) {
      co_await characterManager->Step(to, enter, moveCount - i, specialJump);
    } else {
      enter();
      // Without a pawn each step still takes a frame, so the walk keeps running as a routine and
      // the tile actions stay spread out.
      co_await engine::NextFrame();
    }
    if (last) {
      if (tutorialManager) tutorialManager->NextStep();
      // The tile is saved and the walk closed before the landing pays, so
      // any commit from here on holds both or neither.
      SaveTileIndex();
      ClearPendingWalk();
      to->DoTileAction();
    } else {
      // The crossing pays first and the shorter record follows with no wait between them, so a
      // stop at a wait cannot separate the two. On the third of 7 steps from tile 38 the record
      // becomes tile 1 with 4 steps left.
      to->DoTileCrossAction();
      WritePendingWalk(CharacterTileStand, moveCount - i - 1, specialJump);
    }
  }
  // A landing listener may have started the next walk; it saves for itself.
  if (generation == walkGeneration_) {
    // Commits what the landing changed along with the cleared record. With a newer walk under way
    // this is skipped, since that walk writes and flushes its own state.
    SaveTileIndex();
    FlushPrefs();
  }
  --walking_;
}

engine::Routine BoardManager::ResumeInterruptedWalk() {
  // Let the gameplay hub's start sequence run first, and close the roll gate
  // before the next frame's input can press the roll button.
  co_await engine::EndOfFrame();
  // A walk already running, or a throw of this process whose dice are still
  // rolling, wrote the key itself: there is nothing to finish.
  if (walking_ > 0 || thrownHere_) co_return;
  auto pending = ReadPendingWalk();
  if (!pending || tiles.empty()) co_return;
  engine::Log::Info("Board: finishing the walk interrupted on tile ", pending->tile, " (",
                    pending->remaining, " steps left)");
  GameManager* hub = GameManager::instance();
  // Set again after the wait, because the hub's start sequence has had its turn since Start closed
  // the gate.
  if (hub) hub->canRollAgain = false;
  // Walk counts from this field, so it must hold the recorded tile before the routine starts.
  CharacterTileStand = pending->tile;
  // The landing pays for the sum that was thrown (a utility reads the faces).
  if (pending->faces && diceManager) {
    // The faces go back on the dice before anything below rewrites the record, because
    // WritePendingWalk copies whatever the dice show at that moment. Records without faces leave
    // the dice as they are.
    diceManager->rollNumber1 = pending->faces->first;
    diceManager->rollNumber2 = pending->faces->second;
    diceManager->moveCount = pending->faces->first + pending->faces->second;
  }
  if (pending->doublesUnpaid) {
    // Stopped between the throw and its walk: the doubles reward is paid now.
    NoteDoublesPaid();
    if (diceManager) diceManager->PayDoublesReward();
  }
  StartCoroutine(Walk(pending->remaining, pending->specialJump, ++walkGeneration_));
}

// Returns nothing when no record exists or when it fails a check, and in the second case also
// deletes it. Callers can therefore index with the result once they know the tile list is not
// empty.
std::optional<BoardManager::PendingWalk> BoardManager::ReadPendingWalk() {
  DataManager* data = DataManager::Instance();
  if (!data || !data->Prefs().HasKey(kPendingWalkKey)) return std::nullopt;
  const std::string text = data->Prefs().GetString(kPendingWalkKey, "");
  // "<tile>_<steps left>_<special jump 0/1>_<doubles owed 0/1>_<face>_<face>".
  // Older records end after the special-jump flag or after the doubles flag
  // ("_1" while the doubles of a throw whose walk has not begun were owed).
  const auto parts = prefkeys::SplitTiles(text);
  const std::size_t size = parts ? parts->size() : 0;
  const bool counted = size == 3 || size == 4 || size == 6;
  // With no tiles set yet the upper bound cannot be checked, so only a negative tile is refused
  // then.
  const int n = int(tiles.size());
  const int tile = counted ? (*parts)[0] : 0;
  const int remaining = counted ? (*parts)[1] : 0;
  // Zero is accepted because CurrentFaces stores 0 and 0 when there is no dice manager.
  const auto isFace = [](int face) { return face >= 0 && face <= kMaxFace; };
  const bool facesValid = size != 6 || (isFace((*parts)[4]) && isFace((*parts)[5]));
  // The limit is 10 * 40 = 400 steps, which leaves room for the largest throw of preset dice, 100
  // + 100 = 200.
  if (!counted || tile < 0 || (n > 0 && tile >= n) || remaining < 1 ||
      remaining > 10 * BoardDescription::kTileCount || !facesValid) {
    engine::Log::Warning("Board: ", kPendingWalkKey, " holds no walk (\"", text,
                         "\"); it is dropped");
    data->Prefs().DeleteKey(kPendingWalkKey);
    return std::nullopt;
  }
  // The size is tested before the fourth part is read, since the oldest records have only three.
  PendingWalk walk{tile, remaining, (*parts)[2] != 0, size >= 4 && (*parts)[3] != 0, {}};
  if (size == 6) walk.faces = std::make_pair((*parts)[4], (*parts)[5]);
  return walk;
}

// Writes the full six-part form, so an older record is upgraded the first time it is rewritten.
// Seven steps from tile 12 with faces 3 and 4 become "12_7_0_0_3_4".
void BoardManager::WritePendingWalk(int tile, int remaining, bool specialJump, bool doublesUnpaid) {
  const auto [first, second] = CurrentFaces();
  const std::vector<int> parts{tile,  remaining, specialJump ? 1 : 0, doublesUnpaid ? 1 : 0,
                               first, second};
  if (DataManager* data = DataManager::Instance())
    data->Prefs().SetString(kPendingWalkKey, prefkeys::JoinTiles(parts));
}

std::pair<int, int> BoardManager::CurrentFaces() const {
  if (!diceManager) return {0, 0};
  return {diceManager->GetRollNumber1(), diceManager->GetRollNumber2()};
}

void BoardManager::ClearPendingWalk() {
  if (DataManager* data = DataManager::Instance()) data->Prefs().DeleteKey(kPendingWalkKey);
}

void BoardManager::SaveTileIndex() {
  if (DataManager* data = DataManager::Instance()) data->SetCharacterTileIndex(CharacterTileStand);
}

void BoardManager::FlushPrefs() {
  if (DataManager* data = DataManager::Instance()) data->Prefs().SaveAsync();
}

void BoardManager::ShakeTilesAround(int tileIndex) {
  const int n = int(tiles.size());
  if (n == 0) return;
  // Keeps a small ring from animating a tile twice: 4 tiles give a span of 1 and so 3 different
  // tiles, while 40 give the full 2.
  const int span = std::min(2, (n - 1) / 2);
  for (int d = -span; d <= span; ++d)
    tiles[((tileIndex + d) % n + n) % n]->SpecialJumpTileAniamtion();
}

void BoardManager::SettleTilesAround(int tileIndex) {
  const int n = int(tiles.size());
  if (n == 0) return;
  const int span = std::min(2, (n - 1) / 2);
  for (int d = -span; d <= span; ++d) {
    // The second modulo turns a negative remainder into a valid index: two tiles before tile 0 is
    // -2, which becomes 38 on 40 tiles.
    if (d != 0) tiles[((tileIndex + d) % n + n) % n]->PlayIdleAnimation();
  }
  tiles[((tileIndex % n) + n) % n]->PlaySelectAnimation();
}

// Gives the number of steps ahead, not a tile index. From tile 38 a match on tile 5 gives 7 on a
// 40-tile ring. A result of 0 means either that the pawn stands on one or that the board has none.
int BoardManager::NearestHeistOrShoutDownTile() const {
  const int n = int(tiles.size());
  for (int d = 0; d < n; ++d)
    if (tiles[(CharacterTileStand + d) % n]->isHeistOrShoutDownTile) return d;
  return 0;
}

// The side changes two tiles before each multiple of ten, at 8, 18, 28 and 38. The limits are
// fixed for a 40-tile ring and do not follow the length of the list.
int BoardManager::CameraOffsetSideIndex() const {
  const int t = CharacterTileStand;
  if (t <= 7 || t >= 38) return 0;
  if (t <= 17) return 1;
  if (t <= 27) return 2;
  return 3;
}

// ---- Labels and board-wide animations ----------------------------------------------

void BoardManager::UpdateTilesText() {
  for (BoardTile* tile : tiles) tile->UpdateCost();
}

void BoardManager::PlayShineForAllTiles() {
  StartCoroutine(ShineRoutine());
}

engine::Routine BoardManager::ShineRoutine() {
  for (BoardTile* tile : tiles) tile->PlayShineAnimation();
  co_await engine::Wait(3.5);
  for (std::size_t i = 1; i < tiles.size(); ++i) tiles[i]->PlayIdleAnimation();
}

void BoardManager::PlayThrowRent(std::function<void()> shootRentItem,
                                 std::function<void()> doAfter) {
  StartCoroutine(ThrowRentRoutine(std::move(shootRentItem), std::move(doAfter)));
}

engine::Routine BoardManager::ThrowRentRoutine(std::function<void()> shootRentItem,
                                               std::function<void()> doAfter) {
  // The caller's hold is released in `doAfter`, so it runs on any board.
  if (tiles.empty()) {
    if (doAfter) doAfter();
    co_return;
  }
  // Held across the waits, so the tile that plays the shot is also the one set back to normal,
  // even if the pawn's tile changes meanwhile.
  BoardTile* tile = tiles[CharacterTileStand];
  CharacterAnimation* pawn = characterManager ? characterManager->characterAnimation : nullptr;
  co_await engine::Wait(0.45);
  ISoundManager::Current().PlayAudioClip(SoundType::throwRentIconSfx);
  co_await engine::Wait(0.1);
  if (pawn) pawn->PlayShootRent();
  co_await engine::Wait(0.5);
  tile->PlayShoot();
  co_await engine::Wait(0.05);
  // Comes 1.1 into the sequence; the remaining waits add 0.9, so `doAfter` runs at 2.0.
  if (shootRentItem) shootRentItem();
  co_await engine::Wait(0.4);
  if (pawn) pawn->PlayBackToIdleAfterShoot();
  co_await engine::Wait(0.2);
  tile->PlayBackToNormal();
  co_await engine::Wait(0.3);
  if (pawn) pawn->PlayIdle();
  if (doAfter) doAfter();
}

// ---- House tokens -------------------------------------------------------------------

double BoardManager::HouseTokenDelay(int tokens) {
  if (tokens <= 0) return 0;
  // Works out to 1/13 + 1/tokens, so a run lasts tokens/13 + 1 in total: 13 tokens wait about 0.15
  // each and 2 together, 26 wait about 0.12 each and 3 together.
  return (double(tokens) / 13.0 + 1.0) / double(tokens);
}

// Places one token per pass. When every colour tile is full, a random set is emptied first, which
// earns XP and a wheel reward. Those rewards are settled only after the last token, with the wheel
// opening behind a level-up if there is one.
engine::Routine BoardManager::DistributeHouseTokensIE() {
  DataManager* data = DataManager::Instance();
  GameManager* hub = GameManager::instance();
  int n = data ? data->GetHouseToken() : 0;
  if (n <= 0) co_return;
  bool levelUpReached = false;
  bool hotelBuilt = false;
  int xpCount = 0;
  std::vector<TileColor> finishedColors;
  std::vector<ColorTileScript*> colorTiles;
  for (BoardTile* tile : tiles)
    if (auto* c = dynamic_cast<ColorTileScript*>(tile)) colorTiles.push_back(c);
  if (colorTiles.empty()) {
    engine::Log::Error("House tokens: the board has no colour tile; ", n, " tokens wait");
    co_return;
  }
  // Only colours that have tiles on this board can be drawn.
  std::vector<TileColor> presentColors;
  for (ColorTileScript* c : colorTiles)
    if (std::find(presentColors.begin(), presentColors.end(), c->color) == presentColors.end())
      presentColors.push_back(c->color);
  const double tokenDelay = HouseTokenDelay(n);
  auto& rng = engine().random();

  while (n > 0) {
    std::vector<ColorTileScript*> notFull;
    for (ColorTileScript* c : colorTiles)
      if (c->HouseIsNotFull()) notFull.push_back(c);
    if (notFull.empty()) {
      co_await engine::Wait(1.1);
      const TileColor color = presentColors[rng.Range(0, int(presentColors.size()))];
      std::vector<ColorTileScript*> set;
      for (ColorTileScript* c : colorTiles)
        if (c->color == color) set.push_back(c);
      // Tests the whole set before paying any of it. At 97 XP with the next level at 100, a set of
      // 3 reaches the level, so its points are only shown and counted for the end; a set of 2 is
      // paid tile by tile. Once set, the flag holds back the points of later sets too.
      if (data->GetXP() + int(set.size()) >= data->GetNextLevelXp()) levelUpReached = true;
      for (std::size_t i = 0; i < set.size(); ++i) {
        if (i > 0) co_await engine::Wait(0.2);
        ColorTileScript* tile = set[i];
        tile->SetLevel(0);
        if (tile->HouseLevelScript) {
          tile->HouseLevelScript->StopUpgradeHouseTokenAnimation();
          tile->HouseLevelScript->AdjustHousesOnTile(0);
        }
        tile->SetColorSetIsActive(false);
        if (hub && hub->xpManager) {
          if (levelUpReached) {
            hub->xpManager->ShowGainFakeXp(1, ScreenPoint(*tile));
            ++xpCount;
          } else {
            hub->xpManager->GainXp(1, ScreenPoint(*tile), "ColorSet", nullptr, true);
          }
        }
        // The emptied tiles become the only candidates, so the token that found the board full
        // lands in this set.
        notFull.push_back(tile);
      }
      // A colour can be drawn and finished more than once in a run, and is then listed each time.
      finishedColors.push_back(color);
      co_await engine::Wait(0.8);
    }
    ColorTileScript* chosen = nullptr;
    const bool albumOn =
        hub && hub->albumController &&
        hub->albumController->CurrentAlbumState() != IAlbumController::AlbumState::Disabled;
    if (albumOn) {
      // With the album on, each tile with room has the same chance, whatever its level.
      chosen = notFull[rng.Range(0, int(notFull.size()))];
    } else {
      // Otherwise the houses are kept even: with levels 2, 1 and 1 the draw is between the two
      // tiles at 1.
      int lowest = notFull.front()->GetLevel();
      for (ColorTileScript* c : notFull) lowest = std::min(lowest, c->GetLevel());
      std::vector<ColorTileScript*> lowestTiles;
      for (ColorTileScript* c : notFull)
        if (c->GetLevel() == lowest) lowestTiles.push_back(c);
      chosen = lowestTiles[rng.Range(0, int(lowestTiles.size()))];
    }
    chosen->IncreaseLevel();
    if (chosen->IsMax()) hotelBuilt = true;
    --n;
    // Saved with no wait after the level went up, so a run that stops at a wait does not count a
    // placed token again.
    data->SetHouseToken(n);
    if (hub && hub->currencyManager) hub->currencyManager->ShowHouse();
    co_await engine::Wait(tokenDelay);
    ISoundManager::Current().PlayAudioClip(SoundType::HouseToken_Landing);
    if (colorSetScript) colorSetScript->CheckColorSetActivation(chosen->color);
  }
  co_await engine::Wait(hotelBuilt ? 1.5 : 2.0);
  // Copies the colours and the wheel pointer, because the XP manager may call this after the
  // routine and its locals are gone.
  auto openWheel = [finishedColors, wheel = colorWheelController] {
    if (!finishedColors.empty() && wheel) wheel->GetWheelReward(finishedColors, false);
  };
  if (levelUpReached && hub && hub->xpManager) {
    // Pays the held-back points in one sum, and the wheel opens from the callback so that it
    // follows the level-up.
    hub->xpManager->GainXp(
        xpCount, engine::Vector3{}, "ColorSet", [openWheel](bool) { openWheel(); }, true);
  } else {
    openWheel();
  }
}

}  // namespace game

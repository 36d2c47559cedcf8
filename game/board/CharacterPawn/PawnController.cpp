/*
 * Ties the owned pawns in PawnModel to the figure on the board. A choice first goes into the model
 * through ChangeActivePawn, then ChangePawnIE runs the timed swap, in which InstantiatePawn
 * removes the old figure and builds a new one. That order matters, since InstantiatePawn reads the
 * active pawn back from the model. A roll held for a swap is tracked in changeHolds_ and let go
 * once, either when the swap ends or when another one cuts it short.
 */
#include "game/board/CharacterPawn/PawnController.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/CharacterPawn/CharacterAnimation.h"
#include "game/board/CharacterPawn/CharacterManager.h"
#include "game/board/CharacterPawn/PawnFigure.h"
#include "game/board/CharacterPawn/PawnShelfView.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/Features/Ui/IUiNoticePanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/EnumTraits.h"
#include "game/ui/Notice/NoticeManager.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {
std::string NameOf(config::PawnType type) {
  return std::string(config::EnumName(type));
}

int CityLevel() {
  DataManager* data = DataManager::Instance();
  return data ? data->GetCityLevel() : 0;
}
}  // namespace

void PawnController::Awake() {
  model();
}

PawnModel& PawnController::model() {
  // Built on first use, so a call that comes before Awake works too.
  if (!_model) _model = std::make_unique<PawnModel>(DataManager::Instance());
  return *_model;
}

void PawnController::GetNewPawn(config::PawnType type) {
  // The pawn is added before the event is put together, so the event's list of pawns includes it.
  // The active pawn stays as it was.
  model().AddUnlockedPawn(static_cast<int>(type));
  // Sent for a pawn already owned too.
  Vevivediv::SendDesignEvent(
      "InventoryInteraction", "UnlockPawn",
      {{"Pawn", NameOf(type)}, {"Pawns", model().UnlockedPawnsForEvent()}, {"City", CityLevel()}});
}

void PawnController::ChangeActivePawn(config::PawnType newType) {
  model().SetActivePawnIndex(static_cast<int>(newType));
  Vevivediv::SendDesignEvent("InventoryInteraction", "SetPawn",
                             {{"Pawn", NameOf(newType)}, {"City", CityLevel()}});
  outsideevents::Design("Pawn Selection:" + NameOf(newType));
}

config::PawnType PawnController::GetActivePawnType() {
  return static_cast<config::PawnType>(model().ActivePawnIndex());
}

const config::PawnDataSO::PawnTheme* PawnController::GetPawnTheme(config::PawnType type) {
  return model().GetPawnTheme(static_cast<int>(type));
}

std::vector<std::string> PawnController::GetAllUnlockedPawnNames() {
  return model().UnlockedPawnsForEvent();
}

void PawnController::InstantiatePawn() {
  if (!boardManager) return;
  // The board may have let the old pawn go already (a new city).
  if (activePawn && activePawn == boardManager->characterManager)
    engine().DestroyImmediate(&activePawn->gameObject());
  activePawn = BuildPawnFigure(*gameObject().scene(), boardManager->boardParent, boardManager);
  shownPawnType = GetActivePawnType();
  boardManager->characterManager = activePawn;
  boardManager->SetCharacterStartingTile();
}

void PawnController::ChangePawnIE(bool stopRoll) {
  // A swap still running has held the roll: it ends its hold first.
  if (change_.IsRunning()) {
    // A stopped swap never reaches the release at its end, so a roll it held has to be released
    // here. The new swap then takes its own hold if asked to.
    change_.Stop();
    if (changeHolds_) {
      changeHolds_ = false;
      if (GameManager* hub = GameManager::instance()) hub->ContinueRollDice(true);
    }
  }
  StartCoroutine(change_, ChangePawnRoutine(stopRoll));
}

engine::Routine PawnController::ChangePawnRoutine(bool stopRoll) {
  GameManager* hub = GameManager::instance();
  if (stopRoll && hub) {
    hub->ForceStopRollDice();
    changeHolds_ = true;
  }
  IUiBoardView::Current().SetCameraForChangePawn();
  co_await engine::Wait(kCameraSeconds);
  if (activePawn && activePawn->characterAnimation)
    activePawn->characterAnimation->PlayDeactivePawn();
  co_await engine::Wait(kDeactivateSeconds);
  // The figures change about 0.94 s into the swap (0.3 + 0.64), once the old one has had time for
  // its exit animation; the whole swap takes about 1.84 s.
  InstantiatePawn();
  if (activePawn && activePawn->characterAnimation)
    activePawn->characterAnimation->PlayActivePawn();
  co_await engine::Wait(kActivateSeconds);
  IUiBoardView::Current().SetCameraToNomrmalZoomWithCurve();
  if (changeHolds_) {
    changeHolds_ = false;
    // Looked up again, because the pointer from the start may be out of date after the waits.
    if (GameManager* live = GameManager::instance()) live->ContinueRollDice(true);
  }
}

void PawnController::OpenViewPanel() {
  if (!_view) return;
  // The figure is replaced only on a board at rest: not under a walk or a
  // flow that holds the roll.
  GameManager* hub = GameManager::instance();
  // The last test catches a swap that runs without holding the roll, as one started from the shelf
  // does. A missing GameManager or board does not count as busy.
  if ((hub && !hub->canRollAgain) || (boardManager && boardManager->IsWalking()) ||
      change_.IsRunning()) {
    if (NoticeManager* notice = IUiNoticePanel::Current().noticeManager())
      notice->SetNoticeInfo(kBusyNotice, NoticeManager::kOkCaption, nullptr, nullptr,
                            NoticeButtonColor::Green);
    return;
  }
  const std::vector<int> owned = model().UnlockedPawns();
  std::vector<const config::PawnDataSO::PawnTheme*> themes;
  std::vector<config::PawnType> types;
  // Both lists follow the order of the owned pawns, so place i on the shelf stands for owned[i].
  for (int index : owned) {
    types.push_back(static_cast<config::PawnType>(index));
    themes.push_back(model().GetPawnTheme(index));
  }
  const auto active = std::find(owned.begin(), owned.end(), model().ActivePawnIndex());
  // The shelf wants a place in the owned list, not a pawn value: with owned values 0, 4, 2 and
  // pawn 4 active, the position is 1. An active pawn that isn't in the list gives the first place.
  const int position = active == owned.end() ? 0 : int(active - owned.begin());
  _view->SetPanel(themes, types, position,
                  [this](config::PawnType type) { SelectFromShelf(type); });
}

void PawnController::SelectFromShelf(config::PawnType type) {
  // Tapping the active pawn starts no swap and leaves the shelf open.
  if (type == GetActivePawnType()) return;
  ChangeActivePawn(type);
  ChangePawnIE(false);
  if (_view) _view->ClosePanel();
}

void PawnController::TestPawnAnimation() {
  ChangeActivePawn(static_cast<config::PawnType>(engine().random().Range(0, 10)));
  ChangePawnIE(false);
}

void PawnController::TestPawn() {
  ChangeActivePawn(config::PawnType::SewingMachine);
  InstantiatePawn();
}

void PawnController::AddRandomPawn() {
  const std::vector<int> owned = model().UnlockedPawns();
  std::vector<config::PawnType> candidates;
  // None ends the range of pawn values. UnlockedPawns has already put the hat into an empty list,
  // so the hat is not a candidate for a player who owned nothing.
  for (int v = 0; v < static_cast<int>(config::PawnType::None); ++v)
    if (std::find(owned.begin(), owned.end(), v) == owned.end())
      candidates.push_back(static_cast<config::PawnType>(v));
  if (candidates.empty()) return;
  GetNewPawn(candidates[std::size_t(engine().random().Range(0, int(candidates.size())))]);
}

}  // namespace game

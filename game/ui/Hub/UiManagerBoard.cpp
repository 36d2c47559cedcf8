// The UI hub's view changes: from the board to a scene loaded over it and
// back, the new-city sequence, the side menu reveal and the board's light.

#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "game/core/Features/Board/IBoardManager.h"
#include "game/core/Features/Board/IBottomGameplayMenu.h"
#include "game/core/Features/City/IBuildAndShutdownCamera.h"
#include "game/core/Features/City/IBuildingIconManager.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/Features/Ui/IStopActionsManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/ui/Hub/UiManager.h"

namespace game {

namespace {

void SetActive(engine::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

IBoardManager* Board() {
  GameManager* hub = GameManager::instance();
  return hub ? hub->boardManager : nullptr;
}

void PlaySound(SoundType sound) {
  ISoundManager::Current().PlayAudioClip(sound);
}

}  // namespace

void UiManager::MoveFromBoard() {
  StartCoroutine(MoveFromBoardIE());
}

engine::Routine UiManager::MoveFromBoardIE() {
  co_await engine::Wait(kMoveFromBoardDelay);
  SetActiveBoardBottomPanel(false);
  ManageCameras(false, true, false);
  if (GameManager* hub = GameManager::instance(); hub && hub->buildAndShutdownCamera)
    hub->buildAndShutdownCamera->ActiveCamera();
  PlaySound(SoundType::Build_NavigatingTo);
  StartCoroutine(lightCor_, ChangeLight(false, kLightChangeDelay));
  co_await engine::Wait(kMoveFromBoardEnvironmentDelay);
  SetEnvironmentState(false);
}

void UiManager::BackToBoard(bool newCity, bool distributeHouse) {
  StartCoroutine(BackToBoardIE(newCity, distributeHouse));
}

engine::Routine UiManager::BackToBoardIE(bool newCity, bool distributeHouse) {
  // The roll button answers only once the HUD is back; until then it shows
  // greyed. One switched off by a tutorial stays as the tutorial left it.
  IBottomGameplayMenu* menu = bottomGameplayMenu();
  const bool rollHeld = menu && menu->RollDiceAnswers();
  if (rollHeld) menu->disableRollDice();
  SetEnvironmentState(true);
  if (newCity) co_await NewCitySequence();
  if (IBoardManager* board = Board()) board->SetupBoard();
  SetActiveBoardTopPanel(true);
  // The auto-roll overlay may show again.
  if (IStopActionsManager* overlay = slots.stopActions) overlay->SetPanelState(true);
  co_await engine::Wait(0.1);
  StartCoroutine(lightCor_, ChangeLight(true, kLightChangeDelay));

  GameManager* hub = GameManager::instance();
  DataManager* data = DataManager::Instance();
  if (distributeHouse && hub && data && data->GetHouseToken() >= 1) {
    hub->ForceStopRollDice();
    if (newCity) {
      ManageCameras(false, false, true);
    } else {
      ManageCameras(false, true, true);
      co_await engine::Wait(1.0);
      ManageCameras(false, false, true);
    }
    if (IBoardManager* board = Board()) co_await board->DistributeHouseTokensIE();
    hub->ContinueRollDice(false);
  } else {
    ManageCameras(false, false, false);
  }
  if (hub && hub->buildingIconManager && data)
    hub->buildingIconManager->CheckForAvailableBuild(data->GetTotalMoney());
  SetActiveBoardBottomPanel(true);
  ActivateShield();
  SetActiveSidePanel(true);
  ActiveSingleTournamentPanel(true);
  ManageCameras(true, false, false);
  if (rollHeld)
    if (IBottomGameplayMenu* bar = bottomGameplayMenu()) bar->enableRollDice();
  PlaySound(SoundType::Build_NavigatingTo);
  co_await engine::Wait(1.0);
  if (hub && hub->panelManager) hub->panelManager->ActivateReservedPanels();
}

engine::Routine UiManager::NewCitySequence() {
  StartCoroutine(lightCor_, ChangeLight(true, 0));
  GameManager* hub = GameManager::instance();
  if (hub) hub->NewCityUnlocked();
  if (IBoardManager* board = Board()) board->DestroyCharacter();

  // A cut to the whole board.
  const engine::CameraBlend remembered = cameraBrain.defaultBlend();
  cameraBrain.SetDefaultBlend({engine::BlendStyle::EaseInOut, 0});
  ManageCameras(false, false, true);
  co_await engine::NextFrame();
  cameraBrain.SetDefaultBlend(remembered);
  co_await engine::Wait(0.3);
  if (IBoardManager* board = Board()) board->PlayShineForAllTiles();
  co_await engine::Wait(2.01);
  if (IBoardManager* board = Board()) {
    board->putPawnOnBoard();
    board->ResetCharacterStartingTile();
  }
  SetCameraToNomrmalZoom();
  co_await engine::Wait(1.0);
  if (IBoardManager* board = Board()) board->SetCharacterStartingTile();
}

engine::Routine UiManager::ChangeLight(bool on, double delay) {
  co_await engine::Wait(delay);
  SetActive(boardLight, on);
}

// ---- side menus -------------------------------------------------------------------------

void UiManager::SetActiveSidePanel(bool state) {
  leftPanelOpeningCor.Stop();
  rightPanelOpeningCor.Stop();
  FinishCutReveal(leftReveal_);
  FinishCutReveal(rightReveal_);
  if (!state) {
    // The buttons keep their flags, so the next reveal shows the same ones.
    SetActive(boardLeftPanel, false);
    SetActive(boardRightPanel, false);
    return;
  }
  if (boardLeftPanel)
    StartCoroutine(leftPanelOpeningCor, RevealSidePanel(boardLeftPanel, leftReveal_));
  if (boardRightPanel)
    StartCoroutine(rightPanelOpeningCor, RevealSidePanel(boardRightPanel, rightReveal_));
}

engine::Routine UiManager::RevealSidePanel(engine::GameObject* panel, SideReveal& reveal) {
  reveal.recorded.clear();
  reveal.restored = 0;
  for (engine::Transform* child : panel->transform().children())
    reveal.recorded.push_back({&child->gameObject(), child->gameObject().activeSelf()});
  for (auto& [child, active] : reveal.recorded) SetActive(child, false);
  SetActive(panel, true);
  while (reveal.restored < reveal.recorded.size()) {
    auto [child, active] = reveal.recorded[reveal.restored++];
    // A hidden button stays hidden but still takes its turn.
    SetActive(child, active);
    co_await engine::Wait(kSideButtonDelay);
  }
}

void UiManager::FinishCutReveal(SideReveal& reveal) {
  // A reveal cut short gives back the flags it recorded, or the buttons it
  // had not reached yet would be recorded as hidden by the next one.
  while (reveal.restored < reveal.recorded.size()) {
    auto [child, active] = reveal.recorded[reveal.restored++];
    SetActive(child, active);
  }
}

}  // namespace game

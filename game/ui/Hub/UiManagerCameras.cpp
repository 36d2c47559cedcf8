// The UI hub's cameras: which virtual cameras are live, and the pawn camera's
// offset and zoom animations.

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/Features/Board/IBoardManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/ui/Hub/BoardProjection.h"
#include "game/ui/Hub/UiManager.h"

namespace game {

namespace {

// The tiles of the community chest tutorial, in the order of its offsets.
constexpr int kCommunityChestTutorialTiles[] = {2, 17, 33};

// The rig switches cameras by name, not by pointer; a camera the scene lacks is skipped.
void SetCamera(engine::CameraRig& rig, engine::VirtualCamera* camera, bool active) {
  if (camera) rig.SetActive(camera->name(), active);
}

}  // namespace

// Uses `defaultZoom` rather than the pawn camera's current size, so the result does not follow a
// zoom animation in progress.
engine::Vector3 UiManager::ScreenPointOfBoard(engine::Vector3 world) {
  // The board is drawn through the rig's output, at the default zoom as built.
  const engine::Vector2 at = BoardProjection{defaultZoom, cameraBrain.output()}.ToScreen(world);
  return {at.x, at.y, 0};
}

// All three flags are applied on every call, so a camera that must stay live has to be passed as
// true again. `rollMatchCamera` is not touched here.
void UiManager::ManageCameras(bool pawn, bool build, bool fullBoard) {
  SetCamera(cameraBrain, pawnCamera, pawn);
  SetCamera(cameraBrain, buildCamera, build);
  SetCamera(cameraBrain, fullBoardCamera, fullBoard);
}

// The wait after the switch lets a caller that awaits this routine go on only once
// `kRollMatchCameraWait` has passed.
engine::Routine UiManager::SwitchToRollMatchCameraIE(bool isZoom) {
  SetCamera(cameraBrain, rollMatchCamera, isZoom);
  co_await engine::Wait(kRollMatchCameraWait);
}

void UiManager::SwitchToRollMatchCamera(bool isZoom) {
  StartCoroutine(SwitchToRollMatchCameraIE(isZoom));
}

// Without a hub or a board the side counts as 0. An index outside the list gives a zero offset:
// with four entries, side 4 logs the warning.
engine::Vector3 UiManager::NormalOffset() const {
  GameManager* hub = GameManager::instance();
  const int side = hub && hub->boardManager ? hub->boardManager->CameraOffsetSideIndex() : 0;
  if (side < 0 || side >= int(normalCameraOfset.size())) {
    engine::Log::Warning("UI hub: no normal camera offset for board side ", side,
                         "; the camera is not moved off the pawn");
    return {};
  }
  return normalCameraOfset[std::size_t(side)];
}

void UiManager::SetCameraForJail() {
  StartCoroutine(SetOfSetForCamera(jailCameraOfSet, 0.0001f, defaultZoom));
}

void UiManager::SetCameraForChangePawn() {
  StartCoroutine(SetOfSetForCamera(changePawnOfset, 0.0001f, changePawnZoom));
}

// The target is read once, at the call, so a change of board side during the animation is not
// followed.
void UiManager::SetCameraToNomrmalZoomWithCurve() {
  StartCoroutine(returnToNormalCor_, SetOfSetForCamera(NormalOffset(), 0.001f, defaultZoom));
}

// Applies at once what the curve version animates. The stored offset is written even without a
// camera, because the next animation starts from it.
void UiManager::SetCameraToNomrmalZoom() {
  pawnCameraOfset.m_Offset = NormalOffset();
  if (pawnCamera) {
    pawnCamera->SetOffset({pawnCameraOfset.m_Offset.x, pawnCameraOfset.m_Offset.y});
    pawnCamera->SetOrthographicSize(defaultZoom);
  }
}

// `index` is a tile number, not a position in the offsets: tile 17 is found at position 1 and uses
// `communityChestToturialOffset[1]`. Any other tile leaves the camera alone.
void UiManager::SetCameraForCommunityChestToturial(int index) {
  engine::Log::Info("Index = ", index);
  for (std::size_t i = 0; i < std::size(kCommunityChestTutorialTiles); ++i) {
    if (kCommunityChestTutorialTiles[i] != index) continue;
    if (i >= communityChestToturialOffset.size()) {
      engine::Log::Warning("UI hub: no camera offset for the community chest tutorial's tile ",
                           index);
      return;
    }
    StartCoroutine(SetOfSetForCamera(communityChestToturialOffset[i], 0.0001f, defaultZoom));
    return;
  }
}

// Moves offset and size together along `animationCurve`, from their present values to the targets.
// With a start size of 6 and a target of 4, a curve value of 0.5 gives 5.
engine::Routine UiManager::SetOfSetForCamera(engine::Vector3 transferToThisPos, float learpSpeed,
                                             float zoomDiffrence) {
  const engine::Vector3 start = pawnCameraOfset.m_Offset;
  const float startSize = pawnCamera ? pawnCamera->orthographicSize() : defaultZoom;
  auto apply = [this](engine::Vector3 offset, float size) {
    pawnCameraOfset.m_Offset = offset;
    if (pawnCamera) {
      pawnCamera->SetOffset({offset.x, offset.y});
      pawnCamera->SetOrthographicSize(size);
    }
  };
  // The step is a tiny addition per frame on top of the elapsed time, so an
  // animation lasts about a second.
  float progress = 0;
  while (progress < 1) {
    // At 60 frames a second and a `learpSpeed` of 0.001, each step is about 0.0177, so the loop
    // ends after 57 frames. The last step can pass 1.
    progress += float(engine().clock().deltaTime()) + learpSpeed;
    const float a = animationCurve.Evaluate(progress);
    apply(start + (transferToThisPos - start) * a, startSize + (zoomDiffrence - startSize) * a);
    co_await engine::NextFrame();
  }
  // Lands exactly on the targets, whatever the curve returned for the last step.
  apply(transferToThisPos, zoomDiffrence);
}

}  // namespace game

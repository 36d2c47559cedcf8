#include "game/board/Camera/Cinetouch.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/render/CameraRig.h"
#include "game/core/Features/Board/ITutorialManager.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

bool Cinetouch::GateOpen() {
  const GameManager* hub = GameManager::instance();
  // A running tutorial holds the view where its steps point, whichever
  // scene load made this surface.
  return hub != nullptr && hub->canRollAgain &&
         (hub->tutorialManager == nullptr || !hub->tutorialManager->IsActive());
}

void Cinetouch::OnPointerDown(engine::PointerEventData& event) {
  if (!GateOpen()) return;
  if (const engine::EventSystem* events = engine().events())
    gesture_.Down(event.pointerId, event.position, *events);
}

void Cinetouch::OnPointerUp(engine::PointerEventData& event) {
  if (const engine::EventSystem* events = engine().events()) gesture_.Up(event.pointerId, *events);
}

void Cinetouch::OnScroll(engine::PointerEventData& event) {
  if (!GateOpen() || virtualCamera == nullptr) return;
  SetSize(virtualCamera->orthographicSize() - event.scrollDelta * wheelSenstivity);
}

void Cinetouch::OnDisable() {
  // A finger lifted while the surface was off would otherwise stay down.
  gesture_.Reset();
}

void Cinetouch::SetSize(float size) {
  if (virtualCamera) virtualCamera->SetOrthographicSize(std::clamp(size, kMinSize, kMaxSize));
}

void Cinetouch::Update() {
  const engine::EventSystem* events = engine().events();
  if (events == nullptr || !gesture_.pressed()) return;
  const engine::PanPinchGesture::Step step = gesture_.Update(*events);
  if (gesture_.pinching()) {
    // Spreading the fingers zooms in.
    if (virtualCamera) SetSize(virtualCamera->orthographicSize() - step.pinch * zoomSenstivity);
    return;
  }
  if (cineCam == nullptr) return;
  const float size = virtualCamera ? virtualCamera->orthographicSize() : 1.0f;
  // The canvas's y points down, the offset's up.
  cineCam->x =
      std::clamp(cineCam->x - SenstivityX * step.pan.x * size, -kOffsetLimitX, kOffsetLimitX);
  cineCam->y =
      std::clamp(cineCam->y + SenstivityY * step.pan.y * size, -kOffsetLimitY, kOffsetLimitY);
  if (virtualCamera) virtualCamera->SetOffset({cineCam->x, cineCam->y});
}

}  // namespace game

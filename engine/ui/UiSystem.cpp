/*
 * Keeps the registered canvases and walks them in one shared order: Draw goes forward through
 * CanvasesInOrder and RaycastAll backward, so the canvas painted last is hit first. Draw also
 * stores two change counters, which ChangedSinceDraw compares with the current ones. The canvas
 * pointers are not owned, so a canvas has to be unregistered before it is destroyed.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

UiSystem::UiSystem(Engine& engine, text::TextEngine* textEngine)
    : engine_(engine), text_(textEngine) {
  // Canvases enabled before the system existed.
  for (Canvas* c : engine_.FindObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled()) Register(c);
}

UiSystem::~UiSystem() = default;

void UiSystem::Register(Canvas* canvas) {
  // Registering twice keeps the first order number; unregistering and registering again gives a
  // new, later one.
  if (std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end()) return;
  canvas->enableOrder_ = nextOrder_++;
  canvases_.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
  std::erase(canvases_, canvas);
}

std::vector<Canvas*> UiSystem::CanvasesInOrder() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    // Canvases with sort orders 5, 0, 5, registered in that turn, draw as second, first, third.
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return a->enableOrder() < b->enableOrder();
  });
  return roots;
}

void UiSystem::Draw(Renderer& renderer) {
  // Taken before drawing: a change made while drawing shows next frame.
  drawnAt_ = {engine_.tree().drawChanges(), Texture::LatestVersion()};
  for (Canvas* c : CanvasesInOrder()) c->Draw(renderer, text_);
}

bool UiSystem::ChangedSinceDraw() const {
  return !drawnAt_ || drawnAt_->first != engine_.tree().drawChanges() ||
         drawnAt_->second != Texture::LatestVersion();
}

std::vector<RaycastResult> UiSystem::RaycastAll(Vector2 point) {
  std::vector<RaycastResult> out;
  std::vector<Graphic*> hits;
  auto canvases = CanvasesInOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    hits.clear();
    (*it)->Raycast(point, hits);
    for (auto h = hits.rbegin(); h != hits.rend(); ++h) out.push_back({&(*h)->gameObject()});
  }
  return out;
}

}  // namespace engine::ui

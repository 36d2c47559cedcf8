/*
 * Walks the widget tree from the canvas node down, handing each visited graphic its accumulated
 * matrix, opacity, input state and clip. Draw and Raycast both run on this walk, so what is hit
 * follows the same order and geometry as what is drawn. Enabling and disabling the component
 * registers and unregisters it with the UI system.
 */
#include "engine/ui/Canvas.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

struct WalkState {
  UiMatrix matrix;
  Rect rect;
  float alpha = 1;
  bool interactable = true;
  bool blocks = true;
  std::optional<Rect> clip;
};

// Each node works on its own copy of the parent's state, so changes reach its descendants but not
// its siblings. An inactive node ends the walk for its subtree.
void WalkNode(const Transform& node, const WalkState& parent,
              const std::function<void(const Canvas::Visit&)>& visit, bool isRoot) {
  const GameObject& go = node.gameObject();
  if (!go.activeInHierarchy()) return;
  auto* rt = go.GetComponent<RectTransform>();
  if (!rt) return;  // not a UI node: its subtree is not part of the canvas

  WalkState state;
  if (isRoot) {
    state.rect = kCanvasRect;
    state.matrix = UiMatrix::Identity();
  } else {
    state.rect = rt->RectFor(parent.rect);
    state.matrix = parent.matrix * rt->LocalToParent(parent.rect);
  }
  state.alpha = parent.alpha;
  state.interactable = parent.interactable;
  state.blocks = parent.blocks;
  state.clip = parent.clip;
  if (CanvasGroup* group = rt->canvasGroup(); group && group->isActiveAndEnabled()) {
    // Nested groups multiply, so 0.5 inside 0.5 gives 0.25, and either one can switch input off. A
    // group that ignores its parents starts afresh from its own values.
    if (group->ignoreParentGroups) {
      state.alpha = group->alpha;
      state.interactable = group->interactable;
      state.blocks = group->blocksRaycasts;
    } else {
      state.alpha *= group->alpha;
      state.interactable = state.interactable && group->interactable;
      state.blocks = state.blocks && group->blocksRaycasts;
    }
  }
  if (Graphic* g = rt->graphic(); g && g->isActiveAndEnabled()) {
    visit({g, state.matrix, state.rect, state.alpha, state.interactable, state.blocks, state.clip});
  }
  // Applied after the node's own graphic was visited, so a mask clips only its descendants. Nested
  // masks narrow the clip to their overlap.
  if (RectMask* mask = rt->mask(); mask && mask->isActiveAndEnabled()) {
    Rect bounds = state.matrix.Bounds(state.rect);
    state.clip = state.clip ? state.clip->Intersect(bounds) : bounds;
  }
  for (const Transform* child : node.children()) WalkNode(*child, state, visit, false);
}

}  // namespace

bool Canvas::IsRootCanvas() const {
  // A disabled canvas further up does not count, so it does not stop this one from being a root.
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->isActiveAndEnabled())
      return false;
  return true;
}

void Canvas::Walk(const std::function<void(const Visit&)>& visit) const {
  WalkState root;
  WalkNode(transform(), root, visit, true);
}

void Canvas::Draw(Renderer& renderer, text::TextEngine* text) {
  std::optional<Rect> currentClip;
  // currentClip starts empty and only changes are sent, so the renderer must start without a clip
  // as well.
  renderer.SetClipRect(std::nullopt);
  if (measuresSideSlack) renderer.BeginSideSlack();
  Walk([&](const Visit& v) {
    if (v.clip != currentClip) {
      currentClip = v.clip;
      renderer.SetClipRect(currentClip);
    }
    // Tested after the clip update, which keeps currentClip in step with the renderer even for
    // skipped graphics.
    if (v.alpha <= 0) return;
    if (currentClip && v.graphic->DrawsInsideRect() &&
        currentClip->Intersect(v.matrix.Bounds(v.rect)).Empty())
      return;  // clipped away entirely
    DrawContext context{renderer, text, v.matrix, v.rect, v.alpha, v.interactable};
    v.graphic->Draw(context);
  });
  if (currentClip) renderer.SetClipRect(std::nullopt);
  if (measuresSideSlack) {
    const SideSlack output = renderer.EndSideSlack();
    const float scale = renderer.transform().scale();
    // Converts output pixels to canvas pixels: at scale 2, a slack of 1 becomes 0.5.
    sideSlack_ = {output.left / scale, output.right / scale};
  }
  ++draws_;
}

// Appends to hits without clearing it; the last entry is the topmost graphic. Opacity plays no
// part, so a fully transparent graphic can still be hit.
void Canvas::Raycast(Vector2 point, std::vector<Graphic*>& hits) {
  Walk([&](const Visit& v) {
    if (!v.graphic->raycastTarget || !v.blocksRaycasts) return;
    if (v.clip && !v.clip->Contains(point)) return;
    // A matrix that cannot be inverted gives no local point, and so no hit.
    auto local = v.matrix.Inverse(point);
    if (!local || !v.graphic->HitTest(*local, v.rect)) return;
    hits.push_back(v.graphic);
  });
}

void Canvas::OnEnable() {
  if (UiSystem* ui = engine().ui()) ui->Register(this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = engine().ui()) ui->Unregister(this);
}

}  // namespace engine::ui

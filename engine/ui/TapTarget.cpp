#include "engine/ui/TapTarget.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

// Whether an active object under `node` has the name: a walk without the
// layout's geometry, so a name not on screen (most of a script's taps) costs
// little. Everything the canvas walk visits is such an object.
bool HasActiveNamed(const Transform& node, const std::string& name) {
  const GameObject& object = node.gameObject();
  if (!object.activeInHierarchy()) return false;
  if (object.name() == name) return true;
  for (const Transform* child : node.children())
    if (HasActiveNamed(*child, name)) return true;
  return false;
}

}  // namespace

std::optional<Vector2> FindTapTarget(const UiSystem& ui, const std::string& name) {
  std::optional<Vector2> found;
  const std::vector<Canvas*> canvases = ui.CanvasesInOrder();
  // Most of a script's taps name nothing active: the tree's index of names
  // says so without a walk.
  if (canvases.empty()) return found;
  const std::vector<GameObject*>& named = canvases.front()->gameObject().tree().ObjectsNamed(name);
  if (std::none_of(named.begin(), named.end(),
                   [](const GameObject* object) { return object->activeInHierarchy(); }))
    return found;
  for (Canvas* canvas : canvases) {
    if (!HasActiveNamed(canvas->transform(), name)) continue;
    canvas->Walk([&](const Canvas::Visit& v) {
      const GameObject& object = v.graphic->gameObject();
      if (object.name() != name || !v.interactable) return;
      if (const auto* selectable = object.GetComponent<Selectable>();
          selectable && !selectable->IsInteractable())
        return;
      found = v.matrix.Apply(v.rect.Center());  // later visits draw on top
    });
  }
  return found;
}

InputField* FindInputField(const UiSystem& ui, const std::string& name) {
  InputField* found = nullptr;
  for (Canvas* canvas : ui.CanvasesInOrder()) {
    canvas->Walk([&](const Canvas::Visit& v) {
      const GameObject& object = v.graphic->gameObject();
      if (object.name() != name || !v.interactable) return;
      auto* field = object.GetComponent<InputField>();
      if (field != nullptr && field->IsInteractable()) found = field;
    });
  }
  return found;
}

}  // namespace engine::ui

#pragma once
// Finds a UI element by its object name, for scripted taps: the centre, on
// the reference canvas, of the active, interactable element named `name`
// that is drawn last (the topmost when several share the name), or nothing.
// An element is a drawn widget (an object with a graphic); it is interactable
// when no canvas group above forbids it and, for a button or another
// selectable on it, when that selectable is interactable.

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine::ui {

class InputField;
class UiSystem;

std::optional<Vector2> FindTapTarget(const UiSystem& ui, const std::string& name);
// The active, interactable input field named `name` drawn last, or none.
InputField* FindInputField(const UiSystem& ui, const std::string& name);

}  // namespace engine::ui

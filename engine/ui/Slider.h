#pragma once
// A value between minValue and maxValue shown by a fill rectangle and/or a
// handle; pressed or dragged, it follows the pointer. A progress bar is a
// slider that is not interactable (or an Image with type Filled).
//
//   slider->minValue = 0; slider->maxValue = 100; slider->wholeNumbers = true;
//   slider->onValueChanged.AddListener([](float v) { ... });
//   slider->SetValue(40);               // notifies when it changes
//   slider->SetValueWithoutNotify(40);  // silent
//
// The fill and handle are RectTransforms whose anchors the slider drives
// inside their parents (the fill area / handle area).

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);
  // Re-applies the value to the fill and handle (after changing them).
  void Refresh();

  void Awake() override { Refresh(); }
  void OnPointerDown(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnInitializePotentialDrag(PointerEventData& event) override;

 private:
  float Clamp(float v) const;
  void FollowPointer(Vector2 canvasPoint);
  float value_ = 0;
};

}  // namespace engine::ui

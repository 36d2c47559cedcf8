#pragma once
// Pointer event data and the handler interfaces a component implements to
// receive events from the event system. A handler sits on the object that was
// hit or on one of its parents: the event goes to the nearest active, enabled
// component up the hierarchy that implements the interface.
//
//   class Dial : public Component, public IPointerDownHandler, public IDragHandler {
//     void OnPointerDown(PointerEventData& e) override { ... e.position ... }
//     void OnDrag(PointerEventData& e) override { ... e.delta ... }
//   };

#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;  // mouse: 0; touches: the finger's id
  Vector2 position;   // reference-canvas coordinates
  Vector2 delta;      // since the previous event of this pointer
  Vector2 pressPosition;
  double pressTime = 0;  // unscaled seconds
  float scrollDelta = 0;

  GameObject* hitObject = nullptr;         // topmost object under the pointer now
  GameObject* pressedObject = nullptr;     // the object hit when it went down
  GameObject* pointerPress = nullptr;      // receiver of down/up
  GameObject* pointerClick = nullptr;      // receiver of the click
  GameObject* pointerDrag = nullptr;       // receiver of the drag events
  GameObject* pointerLongPress = nullptr;  // receiver of the long press
  bool dragging = false;
  bool eligibleForClick = false;
  bool longPressed = false;
  bool useDragThreshold = true;  // a drag handler may clear it to drag at once
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};

// Down and up over the same receiver, without a drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
};

// Sent at the press to the drag receiver (scroll views stop their inertia).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& event) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& event) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& event) = 0;
};

// Held down without moving past the drag threshold for the long-press time.
class ILongPressHandler {
 public:
  virtual ~ILongPressHandler() = default;
  virtual void OnLongPress(PointerEventData& event) = 0;
};

// Mouse wheel over the object.
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& event) = 0;
};

// Keyboard focus: the event system selects the object pressed (or nothing).
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
};

// Typed text and keys while selected.
class ITextInputHandler {
 public:
  virtual ~ITextInputHandler() = default;
  virtual void OnTextInput(const std::string& utf8) = 0;
  virtual void OnKey(const std::string& key) = 0;
};

}  // namespace engine

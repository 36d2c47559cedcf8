#pragma once
// The one event system: each frame (BeforeUpdate) it takes the engine's input
// queue and routes pointer events to the topmost raycast target, bubbling up
// the hierarchy to the nearest handler (see PointerEvents.h):
//   down -> up -> click (same receiver, no drag in between);
//   a move past dragThreshold starts a drag (begin, drag..., end) and, when
//   the drag goes to another object than the press, releases the press
//   without a click (a button inside a scroll list);
//   held still for longPressSeconds -> long press (no click follows).
// Mouse (id 0) and every finger are tracked by id, never by list position.
// Keys (the Back key is "Escape") go to keyPressed and GetKeyDown; typed text
// and keys also go to the selected object's ITextInputHandler.
//
//   auto* events = engine.Adopt(std::make_unique<EventSystem>(engine, engine.ui()));
//   events->keyPressed.AddListener([](const std::string& k) { if (k == "Escape") ... });

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputEvent.h"
#include "engine/input/PointerEvents.h"
#include "engine/input/Raycaster.h"

namespace engine {

class Engine;
struct DestroyListener;

class EventSystem {
 public:
  EventSystem(Engine& engine, Raycaster* raycaster);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  float dragThreshold = 10;       // reference-canvas pixels
  double longPressSeconds = 0.5;  // unscaled

  void SetRaycaster(Raycaster* raycaster) { raycaster_ = raycaster; }
  // Routes the queued input; called by the frame hook.
  void Process();
  // Routes one event now.
  void Dispatch(const InputEvent& event);

  // --- Pointers ---
  bool IsPointerDown(int pointerId) const { return pointers_.count(pointerId) > 0; }
  // Current position of a pointer that is down; the mouse (0) also while up.
  std::optional<Vector2> PointerPosition(int pointerId) const;
  // Ids of the pointers down, in the order they went down.
  std::vector<int> PointersDown() const;
  Vector2 mousePosition() const { return mouse_; }
  const PointerEventData* pointer(int pointerId) const;
  // The topmost object under a canvas point.
  GameObject* Raycast(Vector2 canvasPoint) const;

  // Every routed pointer event, after its handlers ran (gestures, tests).
  Event<const PointerEventData&> pointerDown;
  Event<const PointerEventData&> pointerMoved;
  Event<const PointerEventData&> pointerUp;

  // --- Keys and text ---
  bool GetKeyDown(std::string_view key) const;
  Event<const std::string&> keyPressed;
  GameObject* selected() const { return selected_; }
  void SetSelected(GameObject* object);
  // True while the selected object takes typed text (the host switches the
  // platform's text input on and off with it).
  Event<bool> textInputWanted;

 private:
  void OnDown(int id, Vector2 position);
  void OnMove(int id, Vector2 position);
  void OnUp(int id, Vector2 position);
  void OnWheel(Vector2 position, float amount);
  void OnKey(const std::string& key);
  void OnText(const std::string& text);
  void CheckLongPresses();
  void Forget(GameObject* object);
  GameObject* Keep(GameObject* object);

  Engine& engine_;
  Raycaster* raycaster_;
  int hook_ = 0;
  std::map<int, PointerEventData> pointers_;
  std::vector<int> pressOrder_;
  Vector2 mouse_{};
  std::vector<std::string> keysThisFrame_;
  long long keysFrame_ = -1;
  GameObject* selected_ = nullptr;
  PointerEventData* releasing_ = nullptr;  // the record of a pointer being released
  std::shared_ptr<DestroyListener> listener_;
};

}  // namespace engine

/*
 * Turns queued input events into handler calls on scene objects. A hook before each frame's update
 * runs Process, which dispatches the events in order and then looks for long presses. A press
 * raycasts once and fixes the targets for clicking, dragging and long-pressing in a per-pointer
 * record; moves and the release work from that record. Object pointers that outlast a call are
 * stored through Keep, so Forget can null them when the object goes away. Handlers may change this
 * state, so records are looked up again by id after they run.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/input/DestroyWatch.h"

namespace engine {

namespace {

bool Receives(const Component& c) {
  return c.isActiveAndEnabled() && !c.destroyed();
}

// The nearest object, from `start` up, with an active component implementing T.
template <typename T>
GameObject* FindReceiver(GameObject* start) {
  // An inactive object is skipped, not a barrier: the climb goes on to its parent.
  for (GameObject* g = start; g;
       g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr) {
    if (!g->activeInHierarchy() || g->destroyed()) continue;
    for (const auto& c : g->components())
      if (dynamic_cast<T*>(c.get()) && Receives(*c)) return g;
  }
  return nullptr;
}

// Calls `fn` on every active component of `object` implementing T.
template <typename T, typename F>
bool Send(GameObject* object, F&& fn) {
  if (!object || object->destroyed()) return false;
  // Gathered before calling, because a handler that adds or removes components would change the
  // list being walked.
  std::vector<T*> targets;
  for (const auto& c : object->components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && Receives(*c)) targets.push_back(t);
  for (T* t : targets) fn(*t);
  return !targets.empty();
}

}  // namespace

EventSystem::EventSystem(Engine& engine, Raycaster* raycaster)
    : engine_(engine), raycaster_(raycaster), listener_(std::make_shared<DestroyListener>()) {
  listener_->onDestroyed = [this](GameObject* gone) { Forget(gone); };
  hook_ = engine_.AddFrameHook(FramePhase::BeforeUpdate, [this] { Process(); });
}

EventSystem::~EventSystem() {
  engine_.RemoveFrameHook(hook_);
}

// Returns null for an object already being destroyed, so a slot holds either a watched object or
// nothing.
GameObject* EventSystem::Keep(GameObject* object) {
  if (!object) return nullptr;
  return DestroyWatch::Watch(*object, listener_) ? object : nullptr;
}

void EventSystem::Forget(GameObject* gone) {
  auto clear = [gone](PointerEventData& p) {
    for (GameObject** slot : {&p.hitObject, &p.pressedObject, &p.pointerPress, &p.pointerClick,
                              &p.pointerDrag, &p.pointerLongPress})
      if (*slot == gone) *slot = nullptr;
  };
  for (auto& [id, p] : pointers_) clear(p);
  // During a release the record is a local copy in OnUp, no longer in pointers_, and is reached
  // through this pointer.
  if (releasing_) clear(*releasing_);
  if (selected_ == gone) {
    selected_ = nullptr;
    textInputWanted.Invoke(false);
  }
}

GameObject* EventSystem::Raycast(Vector2 point) const {
  if (!raycaster_) return nullptr;
  auto hits = raycaster_->RaycastAll(point);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

void EventSystem::Process() {
  for (const InputEvent& e : engine_.input().TakeAll()) Dispatch(e);
  // Runs after the events, so a pointer released in this frame is gone before the test and its tap
  // can still click.
  CheckLongPresses();
}

void EventSystem::Dispatch(const InputEvent& e) {
  const Vector2 p{e.x, e.y};
  switch (e.type) {
    case InputEventType::PointerDown:
      OnDown(e.pointerId, p);
      break;
    case InputEventType::PointerMove:
      OnMove(e.pointerId, p);
      break;
    case InputEventType::PointerUp:
      OnUp(e.pointerId, p);
      break;
    case InputEventType::Wheel:
      OnWheel(p, e.wheel);
      break;
    case InputEventType::Key:
      OnKey(e.key);
      break;
    case InputEventType::Text:
      OnText(e.key);
      break;
  }
}

std::optional<Vector2> EventSystem::PointerPosition(int id) const {
  if (auto it = pointers_.find(id); it != pointers_.end()) return it->second.position;
  // Pointer 0 keeps its last position between presses; other ids have one only while down.
  if (id == 0) return mouse_;
  return std::nullopt;
}

std::vector<int> EventSystem::PointersDown() const {
  return pressOrder_;
}

const PointerEventData* EventSystem::pointer(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::OnDown(int id, Vector2 pos) {
  if (pointers_.count(id)) OnUp(id, pointers_[id].position);  // a lost release
  if (id == 0) mouse_ = pos;
  PointerEventData& d = pointers_[id];
  pressOrder_.push_back(id);
  d.pointerId = id;
  d.position = d.pressPosition = pos;
  d.pressTime = engine_.clock().unscaledTime();
  d.hitObject = d.pressedObject = Keep(Raycast(pos));
  GameObject* hit = d.hitObject;

  GameObject* toSelect = FindReceiver<ISelectHandler>(hit);
  // Pressing where nothing is selectable gives null here, which clears the selection.
  if (toSelect != selected_) SetSelected(toSelect);

  d.pointerClick = Keep(FindReceiver<IPointerClickHandler>(hit));
  d.eligibleForClick = true;
  GameObject* down = FindReceiver<IPointerDownHandler>(hit);
  // Without a down handler the click target takes the press, so it is the one offered OnPointerUp
  // later.
  d.pointerPress = Keep(down ? down : d.pointerClick);
  d.pointerDrag = Keep(FindReceiver<IDragHandler>(hit));
  d.pointerLongPress = Keep(FindReceiver<ILongPressHandler>(hit));
  // Handlers may change the data (useDragThreshold), so they see the final record.
  Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  if (auto it = pointers_.find(id); it != pointers_.end() && it->second.pointerDrag)
    Send<IInitializePotentialDragHandler>(
        it->second.pointerDrag,
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(it->second); });
  if (auto it = pointers_.find(id); it != pointers_.end()) pointerDown.Invoke(it->second);
}

void EventSystem::OnMove(int id, Vector2 pos) {
  if (id == 0) mouse_ = pos;
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  PointerEventData& d = it->second;
  d.delta = pos - d.position;
  d.position = pos;
  // Distance from the press point, not the last move: with a threshold of 10, a move by (6, 8) is
  // exactly 10 and counts.
  const bool pastThreshold = (pos - d.pressPosition).Length() >= dragThreshold;
  // Permanent for this press; moving back does not restore it.
  if (pastThreshold) d.pointerLongPress = nullptr;
  if (d.pointerDrag && !d.dragging && (pastThreshold || !d.useDragThreshold)) {
    GameObject* drag = d.pointerDrag;
    // When another object takes over the drag, the pressed one gets its OnPointerUp now, and the
    // cleared slot keeps OnUp from sending a second.
    if (d.pointerPress && d.pointerPress != drag) {
      GameObject* press = d.pointerPress;
      d.pointerPress = nullptr;
      Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    }
    d.eligibleForClick = false;
    d.dragging = true;
    Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
  }
  it = pointers_.find(id);
  if (it == pointers_.end()) return;
  if (it->second.dragging && it->second.pointerDrag)
    Send<IDragHandler>(it->second.pointerDrag, [&](IDragHandler& h) { h.OnDrag(it->second); });
  if (it = pointers_.find(id); it != pointers_.end()) pointerMoved.Invoke(it->second);
}

void EventSystem::OnUp(int id, Vector2 pos) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) {
    if (id == 0) mouse_ = pos;
    return;
  }
  // A release at a new place first counts as a move, so the threshold and the drag handler see the
  // final position.
  if (pos != it->second.position) OnMove(id, pos);
  it = pointers_.find(id);
  if (it == pointers_.end()) return;
  PointerEventData d = it->second;  // the record leaves with the pointer
  // Erased before the release handlers run, so from their side the pointer is already up; they
  // work on the copy.
  pointers_.erase(it);
  std::erase(pressOrder_, id);

  d.hitObject = Keep(Raycast(pos));
  releasing_ = &d;
  Send<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  GameObject* clickNow = FindReceiver<IPointerClickHandler>(d.hitObject);
  // A click needs the same object under the pointer at press and release, and no drag or long
  // press in between.
  if (d.eligibleForClick && d.pointerClick && d.pointerClick == clickNow)
    Send<IPointerClickHandler>(d.pointerClick,
                               [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  if (d.dragging && d.pointerDrag)
    Send<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  d.dragging = false;
  releasing_ = nullptr;
  pointerUp.Invoke(d);
}

void EventSystem::CheckLongPresses() {
  const double now = engine_.clock().unscaledTime();
  // Ids are collected first, since a handler may add or drop pointers while the map is being
  // walked.
  std::vector<int> due;
  // The 1e-9 absorbs rounding: with 0.5 seconds required, 0.49999999995 still counts.
  for (auto& [id, d] : pointers_)
    if (d.pointerLongPress && !d.longPressed && !d.dragging &&
        now - d.pressTime >= longPressSeconds - 1e-9)
      due.push_back(id);
  for (int id : due) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) continue;
    // Set before the call, so the handler runs once per press and the later release is not a
    // click.
    it->second.longPressed = true;
    it->second.eligibleForClick = false;
    Send<ILongPressHandler>(it->second.pointerLongPress,
                            [&](ILongPressHandler& h) { h.OnLongPress(it->second); });
  }
}

void EventSystem::OnWheel(Vector2 pos, float amount) {
  PointerEventData d;
  d.position = d.pressPosition = pos;
  d.scrollDelta = amount;
  d.hitObject = Raycast(pos);
  Send<IScrollHandler>(FindReceiver<IScrollHandler>(d.hitObject),
                       [&](IScrollHandler& h) { h.OnScroll(d); });
}

bool EventSystem::GetKeyDown(std::string_view key) const {
  // The list is emptied lazily by OnKey; a frame mismatch means it belongs to an earlier frame.
  if (keysFrame_ != engine_.clock().frameCount()) return false;
  return std::find(keysThisFrame_.begin(), keysThisFrame_.end(), key) != keysThisFrame_.end();
}

void EventSystem::OnKey(const std::string& key) {
  const long long frame = engine_.clock().frameCount();
  if (keysFrame_ != frame) {
    keysThisFrame_.clear();
    keysFrame_ = frame;
  }
  keysThisFrame_.push_back(key);
  Send<ITextInputHandler>(selected_, [&](ITextInputHandler& h) { h.OnKey(key); });
  keyPressed.Invoke(key);
}

void EventSystem::OnText(const std::string& text) {
  Send<ITextInputHandler>(selected_, [&](ITextInputHandler& h) { h.OnTextInput(text); });
}

void EventSystem::SetSelected(GameObject* object) {
  if (object == selected_) return;
  GameObject* old = selected_;
  // Cleared before OnDeselect, so text input or a nested SetSelected from that handler does not
  // find the old object selected.
  selected_ = nullptr;
  Send<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
  selected_ = Keep(object);
  Send<ISelectHandler>(selected_, [](ISelectHandler& h) { h.OnSelect(); });
  bool wantsText = false;
  if (selected_)
    for (const auto& c : selected_->components())
      if (dynamic_cast<ITextInputHandler*>(c.get())) wantsText = true;
  textInputWanted.Invoke(wantsText);
}

}  // namespace engine

#pragma once
// Raw input in reference-canvas coordinates (1080x1920, origin top-left), from
// the window, touch screen or an input script. The UI event system consumes it.

#include <string>
#include <vector>

namespace engine {

enum class InputEventType { PointerDown, PointerMove, PointerUp, Key, Wheel, Text };

struct InputEvent {
  InputEventType type = InputEventType::PointerDown;
  int pointerId = 0;  // mouse: 0; touches: the finger's id
  float x = 0, y = 0;
  std::string key;  // for Key: "Escape" is the Back key; for Text: the typed UTF-8
  float wheel = 0;
};

// Events gathered this frame; the event system takes them once per frame.
class InputQueue {
 public:
  void Push(InputEvent e) { pending_.push_back(std::move(e)); }
  std::vector<InputEvent> TakeAll() {
    std::vector<InputEvent> out;
    out.swap(pending_);
    return out;
  }
  bool Empty() const { return pending_.empty(); }

 private:
  std::vector<InputEvent> pending_;
};

}  // namespace engine

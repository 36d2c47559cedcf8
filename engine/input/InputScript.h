#pragma once
// Replays input at game times, for automated play. One event a line:
//   T down X Y [ID]   T move X Y [ID]   T up X Y [ID]   T key NAME   T tap NAME
//   T text NAME STRING
// T: seconds of game time since start; X Y: reference-canvas coordinates;
// ID: finger id (default 0). Blank lines and lines starting with # are skipped.
// "tap NAME" presses and releases the mouse at the centre of the active,
// interactable UI element whose object name is NAME (the topmost when several
// share it), found when its time comes; a name that matches nothing is
// logged as a warning and skipped (a script may tap a button at moments it is not on screen).
// "text NAME STRING" sets the text of the active, interactable input field
// named NAME to STRING (the rest of the line, inner spaces kept, UTF-8) and
// ends its edit, as a player typing it and pressing Enter would; a name that
// matches no input field is logged and skipped the same way.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace engine {

class Engine;

struct ScriptedInput {
  double time = 0;
  InputEvent event;
  std::string tapTarget;   // "tap NAME": the element's name; the event is unused
  std::string textTarget;  // "text NAME STRING": the input field's name
  std::string text;        // ... and the STRING it is given
};

struct InputScriptParse {
  std::vector<ScriptedInput> events;  // sorted by time
  std::string error;                  // "line N: ..." when parsing failed
};

InputScriptParse ParseInputScript(const std::string& text);

// Feeds parsed events into the engine's input queue as game time reaches them.
class InputScriptPlayer {
 public:
  // Where a named element's centre lies now; by default looked up in the
  // engine's UI system.
  using TapTargetFinder = std::function<std::optional<Vector2>(const std::string& name)>;
  // Gives the named input field `text`; false when no such field is there.
  using TextTyper = std::function<bool(const std::string& name, const std::string& text)>;

  InputScriptPlayer(Engine& engine, std::vector<ScriptedInput> events,
                    TapTargetFinder findTapTarget = {}, TextTyper typeText = {});
  ~InputScriptPlayer();
  InputScriptPlayer(const InputScriptPlayer&) = delete;
  InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;
  bool Finished() const { return next_ >= events_.size(); }

 private:
  void Poll();
  void Tap(const std::string& name);
  void Type(const std::string& name, const std::string& text);
  Engine& engine_;
  std::vector<ScriptedInput> events_;
  TapTargetFinder findTapTarget_;
  TextTyper typeText_;
  std::size_t next_ = 0;
  int hook_ = 0;
};

}  // namespace engine

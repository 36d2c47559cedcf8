#pragma once
// Replays input at game times, for automated play. One event a line:
//   T down X Y [ID]   T move X Y [ID]   T up X Y [ID]   T key NAME
// T: seconds of game time since start; X Y: reference-canvas coordinates;
// ID: finger id (default 0). Blank lines and lines starting with # are skipped.

#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class Engine;

struct ScriptedInput {
  double time = 0;
  InputEvent event;
};

struct InputScriptParse {
  std::vector<ScriptedInput> events;  // sorted by time
  std::string error;                  // "line N: ..." when parsing failed
};

InputScriptParse ParseInputScript(const std::string& text);

// Feeds parsed events into the engine's input queue as game time reaches them.
class InputScriptPlayer {
 public:
  InputScriptPlayer(Engine& engine, std::vector<ScriptedInput> events);
  ~InputScriptPlayer();
  InputScriptPlayer(const InputScriptPlayer&) = delete;
  InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;
  bool Finished() const { return next_ >= events_.size(); }

 private:
  void Poll();
  Engine& engine_;
  std::vector<ScriptedInput> events_;
  std::size_t next_ = 0;
  int hook_ = 0;
};

}  // namespace engine

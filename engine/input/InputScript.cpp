/*
 * Turns a text script into a time-sorted list of inputs, then plays that list against the engine's
 * clock. Parsing stops at the first bad line and reports it in the error string. The player runs
 * from a PollInput frame hook and walks the list once with a cursor that never goes back. Pointer,
 * key and tap entries are pushed into the engine's input queue, while text entries bypass it and
 * go straight to an input field. Element names are looked up when their entry comes due, not while
 * parsing.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// On an error the entries read before the bad line stay in the result, still unsorted, so a caller
// has to check the error before using the events.
InputScriptParse ParseInputScript(const std::string& text) {
  InputScriptParse result;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (line.find('\0') != std::string::npos) {
      result.error = "line " + std::to_string(number) + ": holds a NUL character";
      return result;
    }
    std::istringstream in(line);
    std::string first;
    // Extraction skips leading blanks, so a line of spaces only and an indented # line are passed
    // over too. They still count in the line number.
    if (!(in >> first) || first[0] == '#') continue;
    ScriptedInput item;
    std::string kind;
    try {
      std::size_t used = 0;
      // stod accepts a numeric prefix: "1.5s" yields 1.5 with 3 of 4 characters used, which the
      // size check below refuses. That throw shares one handler with stod's own exceptions for
      // text that is no number or is out of range.
      item.time = std::stod(first, &used);
      // "nan" and "inf" parse too, but would sort first and never fire.
      if (used != first.size() || !std::isfinite(item.time) || item.time < 0)
        throw std::invalid_argument("time");
    } catch (...) {
      result.error = "line " + std::to_string(number) + ": bad time '" + first +
                     "' (expected a finite number of seconds, 0 or more)";
      return result;
    }
    if (!(in >> kind)) {
      result.error = "line " + std::to_string(number) + ": missing event kind";
      return result;
    }
    if (kind == "key") {
      item.event.type = InputEventType::Key;
      if (!(in >> item.event.key)) {
        result.error = "line " + std::to_string(number) + ": missing key name";
        return result;
      }
    } else if (kind == "tap") {
      if (!(in >> item.tapTarget)) {
        result.error = "line " + std::to_string(number) + ": missing element name";
        return result;
      }
    } else if (kind == "text") {
      if (!(in >> item.textTarget)) {
        result.error = "line " + std::to_string(number) + ": missing input field name";
        return result;
      }
      // The rest of the line after one separating blank; a line end's \r and
      // trailing blanks are not part of it.
      std::string rest;
      std::getline(in, rest);
      // Just one blank goes, so further leading blanks belong to the text: three blanks before
      // "hi" give "hi" with two in front. A line with nothing after the name is valid and sets an
      // empty text.
      if (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t')) rest.erase(0, 1);
      while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ' || rest.back() == '\t'))
        rest.pop_back();
      item.text = std::move(rest);
    } else if (kind == "down" || kind == "up" || kind == "move") {
      item.event.type = kind == "down" ? InputEventType::PointerDown
                        : kind == "up" ? InputEventType::PointerUp
                                       : InputEventType::PointerMove;
      if (!(in >> item.event.x >> item.event.y)) {
        result.error = "line " + std::to_string(number) + ": expected X Y";
        return result;
      }
      std::string id;
      if (in >> id) {
        // As with the time, "2x" is refused because stoi uses 1 of 2 characters. The catch sets
        // the count to 0, which can't match an id that was read and so has at least one character.
        std::size_t used = 0;
        try {
          item.event.pointerId = std::stoi(id, &used);
        } catch (...) {
          used = 0;
        }
        if (used != id.size()) {
          result.error = "line " + std::to_string(number) + ": bad finger id '" + id + "'";
          return result;
        }
      }
    } else {
      result.error = "line " + std::to_string(number) + ": unknown event '" + kind + "'";
      return result;
    }
    // Words past the event's own are refused, not ignored: "tap Btn Roll"
    // must not tap "Btn".
    if (std::string extra; in >> extra) {
      result.error = "line " + std::to_string(number) + ": unexpected '" + extra + "' after the " +
                     kind + " event";
      return result;
    }
    result.events.push_back(item);
  }
  // Stability matters: a down and an up written with the same time keep their order in the script.
  std::stable_sort(result.events.begin(), result.events.end(),
                   [](const ScriptedInput& a, const ScriptedInput& b) { return a.time < b.time; });
  return result;
}

InputScriptPlayer::InputScriptPlayer(Engine& engine, std::vector<ScriptedInput> events,
                                     TapTargetFinder findTapTarget, TextTyper typeText)
    : engine_(engine),
      events_(std::move(events)),
      findTapTarget_(std::move(findTapTarget)),
      typeText_(std::move(typeText)) {
  // The fallback asks the engine for its UI on each call, so the UI need not exist when the player
  // is built. Without one the lookup finds nothing and the entry ends in a warning.
  if (!findTapTarget_) {
    findTapTarget_ = [&engine](const std::string& name) -> std::optional<Vector2> {
      const ui::UiSystem* ui = engine.ui();
      return ui ? ui::FindTapTarget(*ui, name) : std::nullopt;
    };
  }
  if (!typeText_) {
    typeText_ = [&engine](const std::string& name, const std::string& text) {
      const ui::UiSystem* ui = engine.ui();
      ui::InputField* field = ui ? ui::FindInputField(*ui, name) : nullptr;
      if (field == nullptr) return false;
      field->SetText(text);
      // Setting the text comes first, because listeners receive what the field holds at that
      // moment.
      field->onEndEdit.Invoke(field->text());
      return true;
    };
  }
  // The hook captures this, so the destructor has to remove it, and the engine must outlive the
  // player.
  hook_ = engine_.AddFrameHook(FramePhase::PollInput, [this] { Poll(); });
}

InputScriptPlayer::~InputScriptPlayer() {
  engine_.RemoveFrameHook(hook_);
}

void InputScriptPlayer::Poll() {
  const double now = engine_.clock().time();
  // The loop hands over everything due, so a long frame delivers several entries in order. The
  // small tolerance absorbs rounding: ten steps of 0.1 add up to just under 1, and an entry at 1
  // would otherwise wait another frame.
  while (next_ < events_.size() && events_[next_].time <= now + 1e-9) {
    // The cursor moves before the entry is handled, so Finished() turns true once the last entry
    // is taken, even if its queued event hasn't been routed yet.
    const ScriptedInput& item = events_[next_++];
    if (!item.textTarget.empty()) {
      Type(item.textTarget, item.text);
    } else if (item.tapTarget.empty()) {
      engine_.input().Push(item.event);
    } else {
      Tap(item.tapTarget);
    }
  }
}

void InputScriptPlayer::Tap(const std::string& name) {
  const std::optional<Vector2> at = findTapTarget_(name);
  if (!at) {
    Log::Warning("Input script: no active, interactable UI element named '", name, "' to tap");
    return;
  }
  InputEvent press;
  press.type = InputEventType::PointerDown;
  press.x = at->x;
  press.y = at->y;
  // Copying the press gives both events the same position and pointer id 0. They are queued back
  // to back with no move between them, so the tap itself can't start a drag.
  InputEvent release = press;
  release.type = InputEventType::PointerUp;
  engine_.input().Push(press);
  engine_.input().Push(release);
}

void InputScriptPlayer::Type(const std::string& name, const std::string& text) {
  if (!typeText_(name, text))
    Log::Warning("Input script: no active, interactable input field named '", name, "' to type in");
}

}  // namespace engine

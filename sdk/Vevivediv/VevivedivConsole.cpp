/*
 * Prints the SDK's lines to standard output and keeps the newest of them in a bounded in-memory
 * queue, which the query methods copy or search. One mutex guards that queue, and a hook
 * registered during static initialisation empties it on the registry's reset.
 */
#include "sdk/Vevivediv/VevivedivConsole.h"

#include <algorithm>
#include <deque>
#include <iostream>
#include <mutex>

#include "engine/core/Registry.h"

namespace game {
namespace {

struct Kept {
  std::mutex mutex;
  std::deque<std::string> lines;
};

Kept& State() {
  // Built on first use, so a line written during another file's static initialisation already
  // finds a live queue.
  static Kept kept;
  return kept;
}

[[maybe_unused]] const bool kResetWithRegistry = [] {
  engine::Registry::AddResetHook([] { VevivedivConsole::Clear(); });
  return true;
}();

}  // namespace

void VevivedivConsole::WriteLine(const std::string& line) {
  std::cout << line << '\n' << std::flush;
  Kept& kept = State();
  std::lock_guard lock(kept.mutex);
  kept.lines.push_back(line);
  // One line in, at most one out: the 501st line pushes out the first.
  if (kept.lines.size() > kKept) kept.lines.pop_front();
}

std::vector<std::string> VevivedivConsole::Lines() {
  Kept& kept = State();
  std::lock_guard lock(kept.mutex);
  return {kept.lines.begin(), kept.lines.end()};
}

int VevivedivConsole::Count(std::string_view line) {
  Kept& kept = State();
  std::lock_guard lock(kept.mutex);
  // Counts whole-line matches, while Contains below also accepts part of a line.
  return static_cast<int>(std::count(kept.lines.begin(), kept.lines.end(), line));
}

bool VevivedivConsole::Contains(std::string_view fragment) {
  Kept& kept = State();
  std::lock_guard lock(kept.mutex);
  return std::any_of(kept.lines.begin(), kept.lines.end(), [&](const std::string& line) {
    return line.find(fragment) != std::string::npos;
  });
}

void VevivedivConsole::Clear() {
  Kept& kept = State();
  std::lock_guard lock(kept.mutex);
  kept.lines.clear();
}

}  // namespace game

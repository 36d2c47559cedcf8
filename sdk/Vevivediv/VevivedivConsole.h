#pragma once
// The SDK's own lines: written to the process's standard output, not to the
// engine's log. The last lines are also kept in memory for tests; the engine
// registry's reset forgets them.

#include <string>
#include <string_view>
#include <vector>

namespace game {

class VevivedivConsole {
 public:
  static void WriteLine(const std::string& line);
  // The lines written since the last reset (at most the last kKept).
  static std::vector<std::string> Lines();
  static int Count(std::string_view line);
  static bool Contains(std::string_view fragment);
  static void Clear();

  static constexpr std::size_t kKept = 500;
};

}  // namespace game

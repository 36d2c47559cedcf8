// Fuzz target: the input script.
// Input: the text of a script. A script that reads has only finite times of 0
// or more, in order, and finite places.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/input/InputScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzsupport::Quiet();
  const auto parsed = engine::ParseInputScript(std::string(fuzzsupport::AsText(data, size)));
  if (!parsed.error.empty()) return 0;
  double last = 0;
  for (const auto& item : parsed.events) {
    if (!std::isfinite(item.time) || item.time < last) std::abort();
    if (!std::isfinite(item.event.x) || !std::isfinite(item.event.y)) std::abort();
    last = item.time;
  }
  return 0;
}

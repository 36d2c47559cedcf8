#include "game/backend/Server/ReplyRecords.h"

#include <cmath>
#include <vector>

namespace game {

bool NumbersFitIntegers(const platform::json::Json& json) {
  // Iterative: a hostile reply may nest deeper than the stack allows.
  std::vector<const platform::json::Json*> open{&json};
  while (!open.empty()) {
    const platform::json::Json* value = open.back();
    open.pop_back();
    if (value->is_number_float()) {
      const double number = value->get<double>();
      if (!std::isfinite(number) || std::fabs(number) >= 9.2e18) return false;
    } else if (value->is_structured()) {
      for (const auto& child : *value) open.push_back(&child);
    }
  }
  return true;
}

}  // namespace game

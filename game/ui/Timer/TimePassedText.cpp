/*
 * Takes the largest unit that has reached one and cuts the rest, so 47 hours read as 1 day.
 */
#include "game/ui/Timer/TimePassedText.h"

#include <cstdint>

namespace game {

std::string TimePassedText(engine::TimeSpan elapsed) {
  // A negative span becomes zero and reads as 0 seconds ago.
  if (elapsed.ticks < 0) elapsed = {};
  std::string text;
  if (elapsed.TotalDays() >= 1)
    text = std::to_string(int64_t(elapsed.TotalDays())) + " روز";
  else if (elapsed.TotalHours() >= 1)
    text = std::to_string(int64_t(elapsed.TotalHours())) + " ساعت";
  else if (elapsed.TotalMinutes() >= 1)
    text = std::to_string(int64_t(elapsed.TotalMinutes())) + " دقیقه";
  else
    text = std::to_string(int64_t(elapsed.TotalSeconds())) + " ثانیه";
  return text + " پیش";
}

}  // namespace game

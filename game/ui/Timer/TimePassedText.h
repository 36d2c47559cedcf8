#pragma once
// How long ago something happened, in the largest whole unit: "2 روز پیش",
// "5 ساعت پیش", "1 دقیقه پیش" or "59 ثانیه پیش". A moment in the future (a
// clock turned back) reads as now.

#include <string>

#include "engine/core/DateTime.h"

namespace game {

std::string TimePassedText(engine::TimeSpan elapsed);

}  // namespace game

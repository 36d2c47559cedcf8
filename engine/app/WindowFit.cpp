#include "engine/app/WindowFit.h"

#include <algorithm>
#include <cstdint>

namespace engine {

WindowSize FitWindowToDisplay(int usableWidth, int usableHeight, int canvasWidth, int canvasHeight,
                              int titleBar) {
  const int64_t w = std::max(1, usableWidth);
  const int64_t h = std::max(1, usableHeight - std::max(0, titleBar));
  const int64_t cw = std::max(1, canvasWidth), ch = std::max(1, canvasHeight);
  // The full height when the width allows it, else the full width.
  if (h * cw <= w * ch) return {int(std::max<int64_t>(1, h * cw / ch)), int(h)};
  return {int(w), int(std::max<int64_t>(1, w * ch / cw))};
}

}  // namespace engine

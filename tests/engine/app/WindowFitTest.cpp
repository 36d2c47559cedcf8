// The window the program opens: the canvas's portrait aspect, as large as
// the display's free area allows below a title bar.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/WindowFit.h"
#include "engine/render/Types.h"

namespace {

using engine::FitWindowToDisplay;
using engine::WindowSize;

TEST(WindowFit, TheLargestPortraitWindowTheDisplayHolds) {
  struct Case {
    const char* display;
    int usableWidth, usableHeight;
    WindowSize expected;
  };
  const Case cases[] = {
      {"full HD with a panel", 1920, 1040, {562, 1000}},
      {"4K", 3840, 2160, {1192, 2120}},
      {"portrait full HD", 1080, 1920, {1057, 1880}},
      {"narrow portrait: the width decides", 600, 1920, {600, 1066}},
      {"small laptop", 1366, 728, {387, 688}},
      {"nothing usable", 0, 0, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    const WindowSize size = FitWindowToDisplay(c.usableWidth, c.usableHeight, engine::kCanvasWidth,
                                               engine::kCanvasHeight);
    EXPECT_EQ(size, c.expected);
    EXPECT_LE(size.width, std::max(1, c.usableWidth));
    EXPECT_LE(size.height + engine::kTitleBarAllowance, std::max(c.usableHeight, 41));
  }
}

}  // namespace

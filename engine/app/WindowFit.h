#pragma once
// The size of a window that shows the reference canvas as large as a display
// allows: the canvas's aspect, within the display's usable area (the part
// panels and task bars leave free) less the window's title bar.

namespace engine {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// Room left for a window's title bar, which is not known before it opens.
inline constexpr int kTitleBarAllowance = 40;

WindowSize FitWindowToDisplay(int usableWidth, int usableHeight, int canvasWidth, int canvasHeight,
                              int titleBar = kTitleBarAllowance);

}  // namespace engine

#pragma once
// The quick-win panel. Every operation does nothing by default.

namespace game {

// The quick-win panel, opened by the HUD's quick-win button.
class IQuickWinViewPanel {
 public:
  virtual ~IQuickWinViewPanel() = default;
  virtual void OpenPanel() {}
};

}  // namespace game

#pragma once
// The quick-win panel. Every operation does nothing by default.

namespace engine {
class Transform;
}

namespace game {

// The quick-win panel, opened by the HUD's quick-win button.
class IQuickWinViewPanel {
 public:
  virtual ~IQuickWinViewPanel() = default;
  virtual void OpenPanel() {}
  // Where the reward panel's quick-win tokens fly.
  virtual engine::Transform* BarToken() { return nullptr; }
};

}  // namespace game

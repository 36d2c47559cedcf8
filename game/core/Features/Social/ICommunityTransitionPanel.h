#pragma once

namespace game {

// The community chest's curtain between the board and its mini-game.
class ICommunityTransitionPanel {
 public:
  virtual ~ICommunityTransitionPanel() = default;
  virtual void ClosePanel() {}
};

}  // namespace game

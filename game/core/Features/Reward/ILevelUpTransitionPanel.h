#pragma once
// The level-up door. Every operation does nothing by default.

#include <functional>

namespace game {

// The level-up door: it closes over the screen, runs the action that loads the
// level-up scene, and opens again when the scene switcher closes it.
class ILevelUpTransitionPanel {
 public:
  virtual ~ILevelUpTransitionPanel() = default;
  virtual void OpenTransition(bool /*isFromLevelUp*/, std::function<void()> /*levelUpSceneAction*/,
                              bool /*isOpenAsReserve*/) {}
  virtual void ClosePanel() {}
};

}  // namespace game

#pragma once
// The level-up scene's controller. Every operation does nothing by default.

#include <functional>

namespace game {

// The level-up scene's controller, present while that scene is loaded.
class ILevelUpController {
 public:
  virtual ~ILevelUpController() = default;
  // Shows the net-worth view (`isFromBuild`: it was opened from the build view).
  virtual void SetUpNetworthPanel(bool /*isFromBuild*/) {}
  // Plays the level-up of the level just reached; `doAfterLevelUp` runs once
  // the level-up scene is gone again.
  virtual void SetUpLevelUpPanel(std::function<void()> /*doAfterLevelUp*/, bool /*isFromBuild*/) {}
};

}  // namespace game

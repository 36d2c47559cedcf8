#pragma once
// The full-screen transitions between the board and the scenes over it. Every operation does
// nothing by default.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/routine/Routine.h"

namespace game {

class ICommunityTransitionPanel;

// The kinds of the cloud transition: the raid kinds add the raid's animation
// and the rival's picture, the others show the clouds only.
enum class TransitionType : int32_t {
  Default = 0,
  Build = 1,
  Shutdown = 2,
  Heist = 3,
  MegaHeist = 4,
  BackFromRaid = 5,
};

// The full-screen transitions: the cloud curtain between the board and the
// raid scenes, and the front door to the level-up and community-chest
// transitions.
class ITransitionPanelManager {
 public:
  using Action = std::function<void()>;
  virtual ~ITransitionPanelManager() = default;
  // Covers the screen; `avatarSprite` (a sprite key, may be empty) is the
  // rival's picture of a raid kind.
  virtual void OpenCloudTransition(TransitionType /*type*/, const std::string& /*avatarSprite*/) {}
  // Uncovers the screen; the caller runs it on a component of its own.
  virtual engine::Routine ClosePanelIE() { co_return; }
  // The level-up door: `levelUpSceneAction` runs once the door has closed.
  virtual void OpenNetworthTransition(bool /*isLevelUpHappend*/, Action /*levelUpSceneAction*/,
                                      bool /*isOpenAsReserve*/) {}
  virtual void CloseNetworthTransition() {}
  // The community chest's curtain, while that feature has one.
  virtual ICommunityTransitionPanel* CommunityTransitionPanel() { return nullptr; }
};

}  // namespace game

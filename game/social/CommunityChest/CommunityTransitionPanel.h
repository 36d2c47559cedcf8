#pragma once
// The curtain between the board and the community chest's scene: it closes
// over the board, runs the scene's load and opens again once the scene has
// loaded (the scene switcher calls ClosePanel); the way back mirrors it.

#include <functional>

#include "engine/routine/Routine.h"
#include "game/core/Features/Social/ICommunityTransitionPanel.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::anim {
class Animator;
}

namespace game {

class CommunityTransitionPanel : public BasePanel, public ICommunityTransitionPanel {
 public:
  engine::GameObject* curtain = nullptr;
  engine::GameObject* chest = nullptr;
  engine::GameObject* logotype = nullptr;
  engine::anim::Animator* curtainAnimator = nullptr;
  engine::anim::Animator* chestAnimator = nullptr;
  engine::anim::Animator* logotypeAnimator = nullptr;
  std::function<void()> communitySceneAction;

  void OpenTransition(std::function<void()> communityTransitionAction, bool isOpenAsReserve);
  void OpenTransitionFromCommunityChestScene(std::function<void()> communityTransitionAction,
                                             bool isOpenAsReserve);
  void ClosePanel() override;

 private:
  engine::Routine EnterIE();
  engine::Routine LeaveIE(std::function<void()> action);
  engine::Routine CloseIE();
  void Show(bool logo, bool curtainShown, bool chestShown);
  engine::RoutineHandle routine_;
  engine::RoutineHandle closeCor_;
};

}  // namespace game

#pragma once
// The quick-win icon on the bottom bar's button: the task in progress with
// its progress fill, the all-done look, and a badge counting the tasks
// ready to claim.

#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Data/QuickWinJsonData.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class QuickWinViewIcon : public engine::Component {
 public:
  static constexpr double kFillDuration = 0.3;

  engine::GameObject* notificationIcon = nullptr;
  engine::GameObject* activeTaskBG = nullptr;
  engine::GameObject* claimedTaskGameObjects = nullptr;
  engine::ui::Text* notificationNumberText = nullptr;
  engine::ui::Image* fillBarImage = nullptr;
  // The task's picture name (its theme's icon).
  engine::ui::Text* taskImage = nullptr;
  engine::anim::Animator* taskAnimator = nullptr;
  int lastTaskIndex = 0;

  void SetIconState(TaskState state, int taskIndex, const std::string& taskSprite,
                    float fillAmount);
  void SetNotification(int notif);
  void SetLastTaskIndex(int index) { lastTaskIndex = index; }

 private:
  void Play(const char* state);
  void SetPicture(const std::string& sprite);
  engine::Routine FillIE(float to);
  engine::Routine ChangeIconState(TaskState state, std::string sprite);
  engine::RoutineHandle fillRoutine_, changeRoutine_;
};

}  // namespace game

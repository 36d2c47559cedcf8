#pragma once
// The store review prompt. It is due when the player's city level equals the
// review city ("InAppReview", default 1; -1: never again). Ok opens Myket's
// comment page for the game (the web search when the intent fails) and never
// asks again, Later asks again in the next city, Never stops asking.

#include <string>

#include "engine/routine/Routine.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Button;
}
namespace platform {
class AppStore;
}

namespace game {

class InAppReviewPanel : public BasePanel {
 public:
  static constexpr const char* kQuestion = "از بازی راضی هستی؟ با نظرت بهمون کمک کن!";
  static constexpr double kBackgroundDelay = 0.2;

  engine::anim::Animator* panelBGAnimator = nullptr;
  engine::ui::Button* BtnOk = nullptr;
  engine::ui::Button* BtnLater = nullptr;
  engine::ui::Button* BtnNever = nullptr;
  platform::AppStore* appStore = nullptr;
  // The id under which the game is published.
  std::string packageId = "ir.studio.boardgame";

  // Queues the prompt when it is due.
  void CheckToOpen();
  using BasePanel::OpenPanel;
  void OpenPanel() override;
  void OkBtn();
  void LaterBtn();
  void NeverBtn();
  void OpenAppInMyket(const std::string& packageName);
  void OpenAppInBazzar(const std::string& packageName);

 protected:
  void Start() override;

 private:
  engine::Routine OpenIE();
  engine::RoutineHandle openRoutine_;
};

}  // namespace game

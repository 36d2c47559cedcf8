#pragma once
// The popup shown instead of the build view when the city's model is not on
// the device yet. Its notice face (enabled button) starts or retries the
// download; its waiting face (button disabled, the icon's "download" state)
// shows while the content bundles fetch it. The download, its time limit and
// the closing of the panel belong to the content bundles.

#include <functional>
#include <string>

#include "game/ui/Panels/BasePanel.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class AddressableDownloadContentPanel : public BasePanel {
 public:
  static constexpr const char* descriptionForNotice =
      "خطا در دریافت اطلاعات. \nاز متصل بودن اینترنت خود\nاطمینان حاصل فرمایید";
  static constexpr const char* descriptionForDownloading =
      "لطفا منتظر بمانید \n در حال بارگذاری اطلاعات";

  engine::ui::Text* descriptionText = nullptr;
  engine::ui::Text* buttonText = nullptr;
  engine::ui::Button* retryButton = nullptr;
  // States "idle" and "download"; may be absent.
  engine::anim::Animator* buildIconAnimator = nullptr;
  // The captions of the notice face and of the waiting face.
  std::string retryButtonDownloading;
  std::string retryButtonNotic;

  // The notice face, opened; the button runs `btnAction` (nothing when empty).
  void SetupPanel(std::function<void()> btnAction);
  // The notice face: the button enabled and cleared of its listeners.
  void RestartPanel();
  // The waiting face: the button disabled.
  void StartDownload();

  // The icon's state last set ("idle" or "download").
  const std::string& IconState() const { return iconState_; }

 private:
  void SetIconState(const char* state);
  std::string iconState_ = "idle";
};

}  // namespace game

#pragma once
// The one-button notice: a Persian message with one action button and a
// close mark, each running the caller's action (when given) after the notice
// has begun to close, so an action may show the next notice. A notice set
// while one is open replaces its texts and actions.
//
//   notice->SetNoticeInfo("لطفا دسترسی خود به اینترنت را بررسی کنید", "باشه", nullptr,
//                         nullptr, NoticeButtonColor::Green);
//
// Opened directly, not through the popup queue; while open it holds the queue.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Text;
}

namespace game {

enum class NoticeButtonColor : int32_t { Green = 0 };

class NoticeManager : public BasePanel {
 public:
  using Action = std::function<void()>;

  // The caption every notice of the game uses on its button.
  static constexpr const char* kOkCaption = "باشه";

  engine::ui::Text* DescriptionText = nullptr;
  engine::ui::Text* ButtonText = nullptr;
  engine::ui::Button* ButtonOk = nullptr;
  engine::ui::Button* ButtonClose = nullptr;
  // The button's look in each NoticeButtonColor.
  std::vector<engine::GameObject*> ButtonColor;

  // Shows a notice; either action may be empty.
  void SetNoticeInfo(const std::string& description, const std::string& buttonText, Action okAction,
                     Action closeAction, NoticeButtonColor btnColor);
  void SetOkButtonAction(Action okAction);
  void SetCloseButtonAction(Action closeAction);
  void SetButtonColor(NoticeButtonColor color);

 private:
  // The listener of one button: once per showing, close, then the action.
  void Bind(engine::ui::Button* button, Action action);
};

}  // namespace game

/*
 * Fills a notice with its texts, button actions and look, then opens it as a panel. Both buttons
 * share one listener, built in `Bind`, which starts the close before it runs the caller's action.
 */
#include "game/ui/Notice/NoticeManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void NoticeManager::SetNoticeInfo(const std::string& description, const std::string& buttonText,
                                  Action okAction, Action closeAction, NoticeButtonColor btnColor) {
  if (DescriptionText) DescriptionText->SetText(description);
  if (ButtonText) ButtonText->SetText(buttonText);
  // The component's own object must be active before `OpenPanel`, which itself only shows
  // `PanelObject`.
  gameObject().SetActive(true);
  SetOkButtonAction(std::move(okAction));
  SetCloseButtonAction(std::move(closeAction));
  SetButtonColor(btnColor);
  OpenPanel();
}

void NoticeManager::SetOkButtonAction(Action okAction) {
  Bind(ButtonOk, std::move(okAction));
}

void NoticeManager::SetCloseButtonAction(Action closeAction) {
  Bind(ButtonClose, std::move(closeAction));
}

// Replacing the listeners instead of adding one keeps the action of an earlier notice from running
// with the new one. An empty action still leaves a button that closes.
void NoticeManager::Bind(engine::ui::Button* button, Action action) {
  if (button == nullptr) return;
  button->onClick.ReplaceListeners([this, action = std::move(action)] {
    // A second tap while the notice closes would run the action again.
    if (IsClosing() || !IsShown()) return;
    // Closed first: an action that shows another notice reopens it, which
    // cancels this close.
    ClosePanel();
    if (action) action();
  });
}

// The colour's number is the index into `ButtonColor`; a missing or null entry only logs, and the
// notice still opens.
void NoticeManager::SetButtonColor(NoticeButtonColor color) {
  const auto index = static_cast<std::size_t>(color);
  if (index < ButtonColor.size() && ButtonColor[index]) {
    ButtonColor[index]->SetActive(true);
  } else {
    engine::Log::Warning("Notice: no button look for colour ", int(color));
  }
}

}  // namespace game

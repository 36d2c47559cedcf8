/*
 * Passes a typed code to submitAction once it is long enough, and reports closing through
 * closeAction.
 */
#include "game/social/Friends/EnterInviteCodePanelView.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace game {

void EnterInviteCodePanelView::Start() {
  if (submitButton) submitButton->onClick.ReplaceListeners([this] { SubmitOnClick(); });
  if (closeButton) closeButton->onClick.ReplaceListeners([this] { CloseBtn(); });
}

std::size_t EnterInviteCodePanelView::CharacterCount(const std::string& text) {
  // UTF-8 continuation bytes have the form 10xxxxxx, so only lead bytes count: "é" (0xC3 0xA9)
  // gives 1.
  return std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void EnterInviteCodePanelView::SubmitOnClick() {
  if (inviteCodeInputField == nullptr) return;
  const std::string text = inviteCodeInputField->text();
  // A shorter text is dropped silently and the panel stays open.
  if (CharacterCount(text) < 2) return;
  if (submitAction) submitAction(text);
}

void EnterInviteCodePanelView::CloseBtn() {
  ClosePanel();
  if (closeAction) closeAction();
}

}  // namespace game

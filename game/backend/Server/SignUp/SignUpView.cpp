/*
 * Runs a two-page form: a phone number is checked and sent from the first page, and a code is
 * entered and confirmed on the second. Start wires the widgets. Typing only switches buttons by
 * text length, while SendHandler judges the number itself on the phone page. Requests leave
 * through OnSendRequest and OnConfirmRequest, and GoToNextPanel turns to the code page and starts
 * the resend countdown. Widget pointers are tested before use, so a panel may lack some of them.
 */
#include "game/backend/Server/SignUp/SignUpView.h"

#include "engine/scene/GameObject.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

constexpr const char* kWhiteSpace = " \t\r\n";

// Counts decoded characters, not bytes: a Persian digit takes two bytes in UTF-8 but is one
// character here.
std::size_t Characters(const std::string& text) {
  return engine::text::DecodeUtf8(text).size();
}

void Show(engine::ui::Text* text, bool shown) {
  if (text) text->gameObject().SetActive(shown);
}

}  // namespace

std::string SignUpView::Trim(const std::string& text) {
  const auto first = text.find_first_not_of(kWhiteSpace);
  // Blank text has no first character to keep, and npos must not reach the arithmetic below. For "
  // 0912 " first is 1 and last is 4, so four characters are kept.
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(kWhiteSpace);
  return text.substr(first, last - first + 1);
}

bool SignUpView::IsPhoneNumber(const std::string& text) {
  // The length is tested first, so text[0] and text[1] exist. It counts bytes, which equal
  // characters for the ASCII digits accepted below.
  if (text.size() != static_cast<std::size_t>(kPhoneLength) || text[0] != '0' || text[1] != '9')
    return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

void SignUpView::Start() {
  if (sendButton) sendButton->onClick.ReplaceListeners([this] { SendHandler(); });
  // Resend shares the send handler, which tells the two apart by the page that shows.
  if (resendButton) resendButton->onClick.ReplaceListeners([this] { SendHandler(); });
  if (confirmButton) confirmButton->onClick.ReplaceListeners([this] { ConfirmHandler(); });
  if (CloseBtn) CloseBtn->onClick.ReplaceListeners([this] { ClosePanel(); });
  if (phoneNumberInput)
    phoneNumberInput->onValueChanged.ReplaceListeners(
        [this](const std::string& text) { CheckPhoneNumberInInputField(text); });
  if (verifyCodeInput)
    verifyCodeInput->onValueChanged.ReplaceListeners(
        [this](const std::string& text) { CheckCodeInInputField(text); });
  // No change event has fired yet, so both checks run once to match the buttons to the text
  // already in the fields.
  CheckPhoneNumberInInputField(phoneNumberInput ? phoneNumberInput->text() : "");
  CheckCodeInInputField(verifyCodeInput ? verifyCodeInput->text() : "");
  // Every close returns to the phone page for the next opening.
  auto previous = OnClose;
  // The earlier handler is wrapped, not replaced, and runs after the page has been turned back.
  OnClose = [this, previous] {
    ShowPhonePage();
    if (previous) previous();
  };
  ShowPhonePage();
}

void SignUpView::ShowPhonePage() {
  if (phoneNumberPanel) phoneNumberPanel->SetActive(true);
  if (verifyCodePanel) verifyCodePanel->SetActive(false);
}

bool SignUpView::PhonePageShowing() const {
  // Without a phone panel the view counts as being on the phone page.
  return phoneNumberPanel == nullptr || phoneNumberPanel->activeSelf();
}

void SignUpView::SetButton(engine::ui::Button* button, bool enabled) {
  if (button) button->SetInteractable(enabled);
}

void SignUpView::CheckPhoneNumberInInputField(const std::string& text) {
  // The send lock keeps the button off whatever is typed meanwhile.
  if (sendLock_.IsRunning()) return;
  SetButton(sendButton, Characters(text) == static_cast<std::size_t>(kPhoneLength));
}

void SignUpView::CheckCodeInInputField(const std::string& text) {
  SetButton(confirmButton, Characters(text) == static_cast<std::size_t>(kCodeLength));
}

void SignUpView::SendHandler() {
  const std::string number = Trim(phoneNumberInput ? phoneNumberInput->text() : "");
  if (number.empty()) return;
  if (PhonePageShowing()) {
    // Anything but eleven digits starting with "09" is refused here.
    if (!IsPhoneNumber(number)) {
      if (errorTextPhonePanel) errorTextPhonePanel->SetText(kWrongNumber);
      Show(errorTextPhonePanel, true);
      return;
    }
    Show(errorTextPhonePanel, false);
    Show(errorTextverify, false);
    OnSendRequest.Invoke(number);
    SetButton(resendButton, false);
    // From here the send button stays off for kSendLockSeconds, even if the number is edited.
    StartCoroutine(sendLock_, SendLock());
    return;
  }
  OnSendRequest.Invoke(number);
  SetButton(resendButton, false);
}

engine::Routine SignUpView::SendLock() {
  SetButton(sendButton, false);
  co_await engine::Wait(kSendLockSeconds);
  // The handle is reset before the check, because CheckPhoneNumberInInputField returns early while
  // the lock counts as running.
  sendLock_.Reset();
  CheckPhoneNumberInInputField(phoneNumberInput ? phoneNumberInput->text() : "");
}

void SignUpView::ConfirmHandler() {
  OnConfirmRequest.Invoke(Trim(verifyCodeInput ? verifyCodeInput->text() : ""));
}

void SignUpView::GoToNextPanel() {
  if (!PhonePageShowing() && !CodeSended) return;
  CodeSended = true;
  if (phoneNumberPanel) phoneNumberPanel->SetActive(false);
  if (verifyCodePanel) verifyCodePanel->SetActive(true);
  // A countdown still running is stopped first, so two routines never decrement the same timer.
  StopCoroutine(timerCoroutine);
  StartCoroutine(timerCoroutine, ReSendCodeTimer());
  if (codeSendToNumberText)
    codeSendToNumberText->SetText(std::string("کد چهار رقمی برای ") +
                                  (phoneNumberInput ? phoneNumberInput->text() : "") +
                                  "  \r\n ارسال شد. لطفا اینجا واردش کن.");
  SetButton(resendButton, false);
}

engine::Routine SignUpView::ReSendCodeTimer() {
  // The remaining time is a member, so a countdown stopped at 40 goes on from 40. Only a spent one
  // starts again from resendTime.
  if (timer <= 0) timer = static_cast<float>(resendTime);
  Show(timerText, true);
  while (timer > 0) {
    if (timerText)
      timerText->SetText("ارسال کد جدید تا: " + std::to_string(static_cast<int>(timer)) +
                         " ثانیه دیگر");
    co_await engine::Wait(1);
    timer -= 1;
  }
  timer = 0;
  Show(timerText, false);
  SetButton(resendButton, true);
  CodeSended = false;
}

void SignUpView::ShowError(const std::string& message) {
  // PhonePageShowing picks the page's own text. The next send from the phone page hides both error
  // texts.
  engine::ui::Text* text = PhonePageShowing() ? errorTextPhonePanel : errorTextverify;
  if (text == nullptr) return;
  text->SetText(message);
  Show(text, true);
}

void SignUpView::SetConfirmEnabled(bool enabled) {
  // Enabling is only a permission: the button stays off unless the code field holds kCodeLength
  // characters.
  SetButton(confirmButton, enabled && Characters(verifyCodeInput ? verifyCodeInput->text() : "") ==
                                          static_cast<std::size_t>(kCodeLength));
}

void SignUpView::SetSplashChoiceShown(bool shown) {
  if (splashSignUpBtn) splashSignUpBtn->gameObject().SetActive(shown);
  if (splashGuestBtn) splashGuestBtn->gameObject().SetActive(shown);
}

bool SignUpView::SplashChoiceShown() const {
  return splashSignUpBtn != nullptr && splashSignUpBtn->gameObject().activeSelf();
}

}  // namespace game

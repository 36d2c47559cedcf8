#pragma once
// The sign-up panel: the phone page (number, send) and the code page (code,
// confirm, resend after a countdown). The controller listens to its two
// requests; the view keeps the pages, the checks and the countdowns.

#include <string>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui

namespace game {

class SignUpView : public BasePanel {
 public:
  static constexpr const char* kWrongNumber = "شماره به صورت صحیح وارد نشده!";
  static constexpr int kPhoneLength = 11;
  static constexpr int kCodeLength = 4;
  static constexpr double kSendLockSeconds = 10;

  engine::ui::InputField* phoneNumberInput = nullptr;
  engine::ui::InputField* verifyCodeInput = nullptr;
  engine::ui::Button* sendButton = nullptr;
  engine::ui::Button* resendButton = nullptr;
  engine::ui::Button* confirmButton = nullptr;
  engine::ui::Button* CloseBtn = nullptr;
  engine::GameObject* phoneNumberPanel = nullptr;
  engine::GameObject* verifyCodePanel = nullptr;
  engine::ui::Text* timerText = nullptr;
  engine::ui::Text* codeSendToNumberText = nullptr;
  engine::ui::Text* errorTextPhonePanel = nullptr;
  engine::ui::Text* errorTextverify = nullptr;
  // The splash's first-run choice (set on the splash's panel only).
  engine::ui::Button* splashSignUpBtn = nullptr;
  engine::ui::Button* splashGuestBtn = nullptr;

  engine::Event<const std::string&> OnSendRequest;
  engine::Event<const std::string&> OnConfirmRequest;

  int resendTime = 100;
  bool CodeSended = false;
  float timer = 0;

  // True while the phone page shows.
  bool PhonePageShowing() const;
  // The code page, after the backend accepted the number.
  void GoToNextPanel();
  // The error text of the page that shows.
  void ShowError(const std::string& message);
  void SetConfirmEnabled(bool enabled);
  void SetSplashChoiceShown(bool shown);
  bool SplashChoiceShown() const;

  // Input checks, bound to the inputs' changes.
  void CheckPhoneNumberInInputField(const std::string& text);
  void CheckCodeInInputField(const std::string& text);
  // The send (and resend) and confirm handlers.
  void SendHandler();
  void ConfirmHandler();

  // Digits only, exactly `length` of them; the first two "09" for a number.
  static bool IsPhoneNumber(const std::string& text);
  static std::string Trim(const std::string& text);

 protected:
  void Start() override;

 private:
  engine::Routine ReSendCodeTimer();
  engine::Routine SendLock();
  void SetButton(engine::ui::Button* button, bool enabled);
  void ShowPhonePage();

  engine::RoutineHandle timerCoroutine;
  engine::RoutineHandle sendLock_;
};

}  // namespace game

#pragma once
// Phone sign-up: the number goes to the backend, which sends a four-digit
// code; the code typed back binds the number to the account and brings a new
// bearer token. One controller lives in the splash (where it also offers the
// first-run choice between sign-up and guest play) and one in the gameplay
// scene (opened from the settings and the premium contest).

#include <functional>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/backend/Server/ServerReply.h"
#include "game/backend/Server/SignUp/SignUpModel.h"

namespace platform {
class DeviceInfo;
}

namespace game {

class ApiEndpoints;
class ServerRequestHandler;
class SignUpView;
class SplashScript;
struct ProcessServices;

class SignUpController : public engine::Component {
 public:
  static constexpr const char* kRegistered = "شماره با موفقیت ثبت شد";
  static constexpr const char* kTokenMissing = "Token is missing or invalid.";

  SignUpView* _view = nullptr;
  // Set on the splash's controller only.
  SplashScript* splashScript = nullptr;
  std::function<void()> onVerifyCode;
  std::string userPhoneNumber;
  std::string useConfirmCode;
  // Told after a verified sign-up in the gameplay scene (the settings hide
  // their sign-up item).
  std::function<void()> onSignedUp;

  void UseProcessServices(const ProcessServices& services);

  void OpenSignUpPanel(std::function<void()> onVerify);
  // The splash's first-run gate.
  void SetSignUpButton();
  void SendSignUpRequest(const std::string& phoneNumber);
  void VerifyCode(const std::string& confirmCode);
  // The token of a verification reply; "" (logged) when it has none.
  static std::string SaveUserToken(const ServerReply& jsonResponse);

  bool IsSignedUp() const;
  SignUpModel* model() { return _model.get(); }

 protected:
  void Start() override;

 private:
  void OnVerified(const ServerReply& reply);
  SignUpModel& Model();

  std::unique_ptr<SignUpModel> _model;
  ServerRequestHandler* requests_ = nullptr;
  const ApiEndpoints* endpoints_ = nullptr;
  platform::DeviceInfo* device_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  engine::RoutineHandle send_;
  engine::RoutineHandle verify_;
};

}  // namespace game

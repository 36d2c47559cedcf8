/*
 * Runs the phone sign-up between the view, the backend and the saved state. The view's events lead
 * to SendSignUpRequest and then VerifyCode, which relies on the number kept by the first step;
 * OnVerified takes the token from the reply, stores it with the number and tells either the splash
 * or the gameplay scene. UseProcessServices has to run before a request can be sent, otherwise the
 * player sees the connection error. The splash is told 0 when there is no choice to wait for, and
 * 2 after guest play or a verified number.
 */
#include "game/backend/Server/SignUp/SignUpController.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "game/backend/Server/SignUp/SignUpView.h"
#include "game/backend/Startup/SplashScript.h"
#include "game/core/Features/Analytics/IVevivedivManager.h"
#include "game/core/Features/Ui/IUiNoticePanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/ProcessServices.h"
#include "game/ui/Notice/NoticeManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/json/Json.h"

namespace game {
namespace {

// The request carries the word "empty" when there is no analytics manager or it has no id yet.
std::string AnalyticsId() {
  IVevivedivManager* analytics = IVevivedivManager::Instance();
  const std::string id = analytics != nullptr ? analytics->GetUserId() : "";
  return id.empty() ? "empty" : id;
}

}  // namespace

void SignUpController::UseProcessServices(const ProcessServices& services) {
  requests_ = services.requests;
  endpoints_ = services.endpoints;
  device_ = services.device;
}

// Built on first use, so the public methods also work before Start has run. The DataManager must
// exist by then, as its instance is dereferenced unchecked.
SignUpModel& SignUpController::Model() {
  if (!_model) _model = std::make_unique<SignUpModel>(*DataManager::Instance());
  return *_model;
}

void SignUpController::Start() {
  Model();
  if (_view) {
    // The view may go first when the scene unloads: the listeners ask whether
    // this controller still lives rather than being removed.
    std::weak_ptr<bool> alive = alive_;
    _view->OnSendRequest.AddListener([this, alive](const std::string& number) {
      if (!alive.expired()) SendSignUpRequest(number);
    });
    _view->OnConfirmRequest.AddListener([this, alive](const std::string& code) {
      if (!alive.expired()) VerifyCode(code);
    });
    // A choice not yet made starts hidden; SetSignUpButton shows it when the splash is ready for
    // it.
    if (!Model().IsSeeSignUpOnSplash()) _view->SetSplashChoiceShown(false);
  }
}

bool SignUpController::IsSignedUp() const {
  DataManager* data = DataManager::Instance();
  return data != nullptr && !data->GetUserPhoneNumber().empty();
}

void SignUpController::SetSignUpButton() {
  if (_view == nullptr) {
    if (splashScript) splashScript->FinishedSignUp(0);
    return;
  }
  if (!Model().IsSeeSignUpOnSplash()) {
    _view->SetSplashChoiceShown(true);
    if (splashScript) splashScript->SetWaitingIconState(false);
    // Replacing the listeners keeps a second call of this method from making one click act twice.
    if (_view->splashSignUpBtn)
      _view->splashSignUpBtn->onClick.ReplaceListeners([this] { OpenSignUpPanel(nullptr); });
    if (_view->splashGuestBtn)
      _view->splashGuestBtn->onClick.ReplaceListeners([this] {
        Model().SetIsSeeSignUpOnSplash(true);
        _view->SetSplashChoiceShown(false);
        if (splashScript) splashScript->FinishedSignUp(2);
      });
    return;
  }
  // OpenSignUpPanel marks the choice as made but leaves the buttons up, so while they are shown
  // the sign-up is still under way and the splash must keep waiting.
  if (!_view->SplashChoiceShown() && splashScript) splashScript->FinishedSignUp(0);
}

void SignUpController::OpenSignUpPanel(std::function<void()> onVerify) {
  Model().SetIsSeeSignUpOnSplash(true);
  if (_view == nullptr) return;
  // With a code already sent, the panel takes the same step as after a successful send, so the
  // number is not asked for again.
  if (_view->CodeSended) _view->GoToNextPanel();
  _view->OpenPanel();
  // Replaces the action of an earlier opening; the splash passes nullptr, which clears it.
  onVerifyCode = std::move(onVerify);
}

void SignUpController::SendSignUpRequest(const std::string& phoneNumber) {
  // Kept because VerifyCode sends it along with the code and OnVerified saves it.
  userPhoneNumber = phoneNumber;
  if (requests_ == nullptr || endpoints_ == nullptr) {
    if (_view) _view->ShowError(ServerRequestHandler::kConnectionError);
    return;
  }
  const platform::json::OrderedJson body = {
      {"deviceUniqueId", device_ ? device_->DeviceUniqueIdentifier() : ""},
      {"vevivedivId", AnalyticsId()},
      {"clientAppVersion", device_ ? device_->AppVersion() : ""},
      {"phoneNumber", phoneNumber}};
  auto request = requests_->PostRequest(
      endpoints_->AuthStart(), body.dump(),
      [this](const std::string&) {
        if (_view) _view->GoToNextPanel();
      },
      [this](const std::string& message) {
        if (_view) _view->ShowError(message);
      },
      false);
  // Started on this component, so the routine stops with it and the callbacks do not run on a
  // destroyed controller.
  StartCoroutine(send_, std::move(request));
}

void SignUpController::VerifyCode(const std::string& confirmCode) {
  // Blocks a second confirmation while one is in flight. Each outcome below and in OnVerified has
  // to enable the button again, or the player could not retry.
  if (_view) _view->SetConfirmEnabled(false);
  useConfirmCode = confirmCode;
  if (requests_ == nullptr || endpoints_ == nullptr) {
    if (_view) {
      _view->ShowError(ServerRequestHandler::kConnectionError);
      _view->SetConfirmEnabled(true);
    }
    return;
  }
  const platform::json::OrderedJson body = {{"phoneNumber", userPhoneNumber},
                                            {"confirmCode", confirmCode}};
  auto request = requests_->PostRequest(
      endpoints_->AuthVerify(), body.dump(),
      [this](const ServerReply& reply) { OnVerified(reply); },
      [this](const std::string& message) {
        if (_view) {
          _view->ShowError(message);
          _view->SetConfirmEnabled(true);
        }
      },
      false);
  StartCoroutine(verify_, std::move(request));
}

void SignUpController::OnVerified(const ServerReply& reply) {
  // Without a new token the player would count as verified on the guest
  // token: that is a failed sign-up, and nothing is stored.
  const std::string token = SaveUserToken(reply);
  if (token.empty()) {
    if (_view) {
      _view->ShowError(ServerRequestHandler::kInvalidReply);
      _view->SetConfirmEnabled(true);
    }
    return;
  }
  // Stored before anyone is told, so a listener that asks IsSignedUp already finds the number.
  Model().SaveVerified(userPhoneNumber, token);
  if (splashScript) {
    splashScript->FinishedSignUp(2);
    if (_view) _view->SetSplashChoiceShown(false);
  } else {
    if (onSignedUp) onSignedUp();
    if (NoticeManager* notice = IUiNoticePanel::Current().noticeManager()) {
      // The notice gets its own copy, so a later OpenSignUpPanel does not change what its buttons
      // do.
      auto action = onVerifyCode;
      notice->SetNoticeInfo(kRegistered, NoticeManager::kOkCaption, action, action,
                            NoticeButtonColor::Green);
    }
  }
  if (_view) {
    _view->ClosePanel();
    _view->SetConfirmEnabled(true);
  }
}

// Only extracts the token; storing it is left to OnVerified. A reply that is not JSON, or whose
// "Token" is absent, not a string or empty, gives "".
std::string SignUpController::SaveUserToken(const ServerReply& jsonResponse) {
  const platform::json::Json& parsed = jsonResponse.Document();
  if (!jsonResponse.Parsed()) {
    engine::Log::Warning("Error parsing response: the reply is not JSON");
    return "";
  }
  const platform::json::Json* token = platform::json::FindMember(parsed, "Token");
  if (token == nullptr || !token->is_string() || token->get<std::string>().empty()) {
    engine::Log::Warning(kTokenMissing);
    return "";
  }
  return token->get<std::string>();
}

}  // namespace game

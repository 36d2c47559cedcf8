// Phone sign-up through the whole game against the local backend: the first
// run's splash offers the sign-up, the number and the code from the backend's
// log are typed in, the trailer plays once and the board opens; later starts
// go straight to the board. Also the phone page's checks and failures.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/input/InputScript.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/backend/BackendSettings.h"
#include "game/backend/Server/SignUp/SignUpController.h"
#include "game/backend/Server/SignUp/SignUpView.h"
#include "game/backend/Startup/TrailerSceneController.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/BackendFixture.h"
#include "tests/support/SignUpCode.h"
#include "tests/support/TutorialsSeen.h"

namespace backendtest {
namespace {

constexpr const char* kPhone = "09121234567";

class SignUpFlowTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    codes_ = std::make_unique<testsupport::SignUpCodeLog>();
  }
  void TearDown() override {
    script_.reset();
    process_.reset();
    UiFixture::TearDown();
    codes_.reset();
  }

  // A fresh install past the tutorials, whose first run is still to come.
  void Boot() {
    std::ofstream(dataDir() / game::BackendSettings::kFileName)
        << nlohmann::json{{"internetProbeUrls", {backend_.Url("/health")}}}.dump();
    {
      platform::PlayerPrefs prefs(dataDir() / "PlayerPrefs.sqlite");
      testsupport::MarkTutorialsSeen(prefs);
      prefs.DeleteKey("isSeenTrailer");
      prefs.DeleteKey("IsSeeSignUpOnSplash");
      prefs.Save();
    }
    BootProcess();
  }
  void BootProcess() {
    game::BootOptions boot;
    boot.dataDir = dataDir().string();
    boot.assetDir = testsupport::AssetDir().string();
    boot.serverUrl = backend_.BaseUrl();
    process_ = game::GameProcess::Start(engine(), boot);
    ASSERT_NE(process_, nullptr);
    game::RegisterGameScenes(engine(), *process_);
    engine().scenes().LoadScene(game::FirstSceneName());
    Frame();
  }
  bool AwaitReal(const std::function<bool()>& done, double seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frame();
    }
    return true;
  }
  // Taps and typing from now on, as the program's input scripts do.
  void Script(const std::string& lines) {
    std::istringstream in(lines);
    std::ostringstream timed;
    std::string line;
    const double now = engine().clock().unscaledTime();
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      double at = 0;
      fields >> at;
      std::string rest;
      std::getline(fields, rest);
      timed << now + at << rest << "\n";
    }
    auto parsed = engine::ParseInputScript(timed.str());
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    script_ = std::make_unique<engine::InputScriptPlayer>(engine(), parsed.events);
  }
  template <typename T>
  T* Find() {
    return engine().FindObjectOfType<T>(true);
  }
  game::SignUpView* View() { return Find<game::SignUpView>(); }

  std::unique_ptr<testsupport::SignUpCodeLog> codes_;
  testsupport::TestBackend backend_;
  std::unique_ptr<game::GameProcess> process_;
  std::unique_ptr<engine::InputScriptPlayer> script_;
};

TEST_F(SignUpFlowTest, TheFirstRunSignsUpOnTheSplashThenShowsTheTrailerOnceBeforeTheBoard) {
  ASSERT_TRUE(backend_.Start());
  Boot();
  // The choice waits for the player once the loading steps are done.
  ASSERT_TRUE(AwaitReal([&] { return View() && View()->SplashChoiceShown(); }));
  Script("0.1 tap SplashSignUpBtn\n0.3 text SignUpPhoneInput " + std::string(kPhone) +
         "\n0.5 tap SignUpSendBtn");
  ASSERT_TRUE(
      AwaitReal([&] { return !codes_->CodeFor(kPhone).empty() && !View()->PhonePageShowing(); }));
  EXPECT_TRUE(View()->CodeSended);
  Script("0.1 text SignUpCodeInput " + codes_->CodeFor(kPhone) + "\n0.3 tap SignUpConfirmBtn");
  ASSERT_TRUE(AwaitReal([&] { return Find<game::TrailerSceneController>() != nullptr; }, 30));
  game::DataManager& data = process_->dataManager();
  EXPECT_EQ(data.GetUserPhoneNumber(), kPhone);
  EXPECT_FALSE(data.GetUserAuthToken().empty());
  // Marked seen as soon as it starts.
  ASSERT_TRUE(AwaitReal([&] { return data.Prefs().GetInt("isSeenTrailer", 0) == 1; }));

  // The trailer keeps its time: the board follows 33.1 s after it began.
  const double began = engine().clock().unscaledTime();
  ASSERT_TRUE(AwaitReal([&] { return game::GameManager::instance() != nullptr; }, 60));
  EXPECT_NEAR(engine().clock().unscaledTime() - began, 33.1, 0.5);

  // The next start goes from the splash straight to the board.
  script_.reset();
  process_.reset();
  RestartEngine();
  BootProcess();
  ASSERT_TRUE(AwaitReal([&] { return game::GameManager::instance() != nullptr; }, 30));
  EXPECT_FALSE(LogContains("loading Trailer") && Find<game::TrailerSceneController>());
  EXPECT_EQ(process_->dataManager().GetUserPhoneNumber(), kPhone);
}

TEST_F(SignUpFlowTest, GuestPlayGoesOnAndASkippedTrailerLoadsTheBoardATenthOfASecondLater) {
  ASSERT_TRUE(backend_.Start());
  Boot();
  ASSERT_TRUE(AwaitReal([&] { return View() && View()->SplashChoiceShown(); }));
  Script("0.1 tap SplashGuestBtn");
  ASSERT_TRUE(AwaitReal([&] { return Find<game::TrailerSceneController>() != nullptr; }, 30));
  EXPECT_EQ(process_->dataManager().Prefs().GetInt("IsSeeSignUpOnSplash", 0), 1);
  EXPECT_TRUE(process_->dataManager().GetUserPhoneNumber().empty());
  RunFor(5);
  const double skipped = engine().clock().unscaledTime();
  Script("0 tap TrailerSkipBtn");
  ASSERT_TRUE(AwaitReal([&] { return game::GameManager::instance() != nullptr; }, 30));
  EXPECT_LT(engine().clock().unscaledTime() - skipped, 1.0);
}

TEST_F(SignUpFlowTest, ThePhonePageChecksTheNumberAndLocksSendingForTenSeconds) {
  ASSERT_TRUE(backend_.Start());
  Boot();
  ASSERT_TRUE(AwaitReal([&] { return View() && View()->SplashChoiceShown(); }));
  game::SignUpView& view = *View();
  Script("0 tap SplashSignUpBtn");
  RunFor(0.2);
  // Ten characters keep the send button off, eleven turn it on.
  view.phoneNumberInput->SetText("0912123456");
  EXPECT_FALSE(view.sendButton->interactable());
  view.phoneNumberInput->SetText("08121234567");
  EXPECT_TRUE(view.sendButton->interactable());
  // A second digit of 8 is refused before any request.
  view.sendButton->onClick.Invoke();
  EXPECT_EQ(view.errorTextPhonePanel->text(), game::SignUpView::kWrongNumber);
  EXPECT_TRUE(view.errorTextPhonePanel->gameObject().activeSelf());
  RunFor(0.5);
  EXPECT_EQ(codes_->CodesSent("08121234567"), 0);
  // Characters other than digits never pass (the field keeps digits only,
  // and the check refuses them as well).
  EXPECT_FALSE(game::SignUpView::IsPhoneNumber("0912345678a"));
  EXPECT_FALSE(game::SignUpView::IsPhoneNumber("09 12345678"));
  EXPECT_TRUE(game::SignUpView::IsPhoneNumber(kPhone));

  view.phoneNumberInput->SetText(kPhone);
  view.sendButton->onClick.Invoke();
  EXPECT_FALSE(view.sendButton->interactable());
  ASSERT_TRUE(AwaitReal([&] { return !view.PhonePageShowing(); }));
  EXPECT_EQ(codes_->CodesSent(kPhone), 1);
  EXPECT_NE(view.timerText->text().find("ارسال کد جدید تا: "), std::string::npos);
  EXPECT_FALSE(view.resendButton->interactable());
  RunFor(9);
  EXPECT_FALSE(view.sendButton->interactable());
  RunFor(1.5);
  EXPECT_TRUE(view.sendButton->interactable());
  // The resend button waits out the 100 s countdown.
  RunFor(85);
  EXPECT_FALSE(view.resendButton->interactable());
  RunFor(6);
  EXPECT_TRUE(view.resendButton->interactable());
  EXPECT_FALSE(view.CodeSended);
}

TEST_F(SignUpFlowTest, ARefusedNumberStaysOnThePhonePageAndAVerificationWithoutTokenFails) {
  ASSERT_TRUE(backend_.Start());
  Boot();
  ASSERT_TRUE(AwaitReal([&] { return View() && View()->SplashChoiceShown(); }));
  game::SignUpView& view = *View();
  auto* controller = Find<game::SignUpController>();
  ASSERT_NE(controller, nullptr);
  Script("0 tap SplashSignUpBtn");
  RunFor(0.2);

  // The backend refuses a number it finds wrong: the message, no code page.
  controller->SendSignUpRequest("09");
  ASSERT_TRUE(AwaitReal([&] { return view.errorTextPhonePanel->gameObject().activeSelf(); }));
  EXPECT_EQ(view.errorTextPhonePanel->text(), "شماره به صورت صحیح وارد نشده!");
  EXPECT_TRUE(view.PhonePageShowing());

  // A verification reply with no token is a failure: nothing is stored.
  const std::string guestToken = process_->dataManager().GetUserAuthToken();
  EXPECT_EQ(game::SignUpController::SaveUserToken(R"({"succeed":true,"data":"ok"})"), "");
  EXPECT_TRUE(LogContains(game::SignUpController::kTokenMissing));
  EXPECT_EQ(game::SignUpController::SaveUserToken(R"({"succeed":true,"TOKEN":"abc"})"), "abc");
  view.phoneNumberInput->SetText(kPhone);
  view.sendButton->onClick.Invoke();
  ASSERT_TRUE(AwaitReal([&] { return !view.PhonePageShowing(); }));
  // A wrong code: the backend's message, the confirm button usable again.
  const std::string wrong = codes_->CodeFor(kPhone) == "0000" ? "1111" : "0000";
  view.verifyCodeInput->SetText(wrong);
  view.confirmButton->onClick.Invoke();
  ASSERT_TRUE(AwaitReal([&] { return view.errorTextverify->gameObject().activeSelf(); }));
  EXPECT_TRUE(view.confirmButton->interactable());
  EXPECT_TRUE(process_->dataManager().GetUserPhoneNumber().empty());
  EXPECT_EQ(process_->dataManager().GetUserAuthToken(), guestToken);
  EXPECT_TRUE(view.SplashChoiceShown());
}

}  // namespace
}  // namespace backendtest

// The sign-up of the settings menu against the local backend, typed by an
// input script as a player types it: the number, the code the backend wrote
// to its log; the account then has the phone number and a fresh token, and
// the menu no longer offers the sign-up.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/backend/Server/SignUp/SignUpController.h"
#include "game/backend/Server/SignUp/SignUpView.h"
#include "game/social/Profile/AccountPanels.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Notice/NoticeManager.h"
#include "game/ui/Settings/SettingPanelScript.h"
#include "tests/game/rewards/OnlineRewardWorld.h"
#include "tests/support/SignUpCode.h"

namespace gametest {
namespace {

constexpr const char* kPhone = "09125550101";

class SettingsSignUpTest : public OnlineRewardWorld {
 protected:
  void SetUp() override {
    OnlineRewardWorld::SetUp();
    codes_ = std::make_unique<testsupport::SignUpCodeLog>();
  }
  void TearDown() override {
    OnlineRewardWorld::TearDown();
    codes_.reset();
  }
  game::SignUpView& view() {
    return *dynamic_cast<game::AccountPanels&>(*hub()->accountPanels).signUpController->_view;
  }
  std::unique_ptr<testsupport::SignUpCodeLog> codes_;
};

TEST_F(SettingsSignUpTest, TheMenusSignUpBindsTheNumberAndHidesItsItem) {
  StartOnline();
  const std::string guestToken = data().GetUserAuthToken();
  Script("0.1 tap MenuBtn\n0.5 tap SettingSignUpBtn\n");
  ASSERT_TRUE(AwaitReal([&] { return view().IsShown(); }));
  Script(std::string("0.1 text SignUpPhoneInput ") + kPhone + "\n0.3 tap SignUpSendBtn\n");
  ASSERT_TRUE(AwaitReal([&] { return !view().PhonePageShowing(); }));
  const std::string code = codes_->CodeFor(kPhone);
  ASSERT_EQ(code.size(), 4u);
  Script("0.1 text SignUpCodeInput " + code + "\n0.3 tap SignUpConfirmBtn\n");
  game::NoticeManager& notice = *ui().noticeManager();
  ASSERT_TRUE(AwaitReal([&] {
    return notice.IsShown() &&
           notice.DescriptionText->text() == game::SignUpController::kRegistered;
  }));
  EXPECT_EQ(data().GetUserPhoneNumber(), kPhone);
  EXPECT_FALSE(data().GetUserAuthToken().empty());
  EXPECT_NE(data().GetUserAuthToken(), guestToken) << "a fresh token for the bound account";
  Script("0.1 tap ButtonOk\n0.6 tap MenuBtn\n");
  game::SettingPanelScript& settings = *ui().settingPanelScript;
  ASSERT_TRUE(AwaitReal([&] { return settings.IsShown() && !notice.IsShown(); }));
  EXPECT_FALSE(settings.Item(game::SettingMenuItemType::SignUp)->ItemBtn->gameObject().activeSelf())
      << "a signed-up player is offered no sign-up";
}

}  // namespace
}  // namespace gametest

// The premium contest asks a player without a phone number to sign up; the
// sign-up of the gameplay scene against the local backend (the code read from
// its log) then lets the contest run for the player.

#include "engine/ui/InputField.h"
#include "game/backend/Server/SignUp/SignUpController.h"
#include "game/backend/Server/SignUp/SignUpView.h"
#include "game/social/Profile/AccountPanels.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumView.h"
#include "tests/game/tournaments/TournamentPremium/PremiumWorld.h"
#include "tests/support/SignUpCode.h"

namespace premiumtest {
namespace {

using game::SignUpController;
using game::TournamentPremiumController;

constexpr const char* kPhone = "09127654321";

class PremiumSignUpTest : public PremiumWorld {
 protected:
  void SetUp() override {
    PremiumWorld::SetUp();
    codes_ = std::make_unique<testsupport::SignUpCodeLog>();
  }
  void TearDown() override {
    PremiumWorld::TearDown();
    codes_.reset();
  }
  game::SignUpController& signUp() {
    return *dynamic_cast<game::AccountPanels&>(*hub()->accountPanels).signUpController;
  }
  game::SignUpView& view() { return *signUp()._view; }
  // Types the number and the code the backend logged.
  void SignUp() {
    ASSERT_TRUE(AwaitReal([&] { return view().IsShown(); }));
    view().phoneNumberInput->SetText(kPhone);
    view().sendButton->onClick.Invoke();
    ASSERT_TRUE(AwaitReal([&] { return !view().PhonePageShowing(); }));
    ASSERT_EQ(codes_->CodeFor(kPhone).size(), 4u);
    view().verifyCodeInput->SetText(codes_->CodeFor(kPhone));
    view().confirmButton->onClick.Invoke();
  }
  std::unique_ptr<testsupport::SignUpCodeLog> codes_;
};

TEST_F(PremiumSignUpTest, ThePopupsSignUpLetsTheContestRunForThePlayer) {
  StartServers();
  BootPlayer(3, false);
  ASSERT_TRUE(AwaitReal([&] { return premium().TournamentIsRunning; }));
  EXPECT_FALSE(premium().IsActive());
  const std::string guestToken = data().GetUserAuthToken();
  // The contest's popup: its not-ready view offers the sign-up.
  game::TournamentPremiumView& popup = *premium()._viewPanel;
  ASSERT_TRUE(AwaitReal(
      [&] { return popup.IsShown() && !popup.IsClosing() && popup.notReadyPanel->activeSelf(); }));
  EXPECT_EQ(popup.notReadyPanelText->text(), TournamentPremiumController::kSignUpText);
  EXPECT_TRUE(pdoc().SeenPopup);
  popup.notReadyButton->onClick.Invoke();
  SignUp();
  ASSERT_TRUE(AwaitNotice(SignUpController::kRegistered));
  EXPECT_FALSE(view().IsShown() && !view().IsClosing());
  EXPECT_EQ(data().GetUserPhoneNumber(), kPhone);
  EXPECT_NE(data().GetUserAuthToken(), guestToken);
  EXPECT_TRUE(hub()->accountPanels->IsSignedUp());
  // The notice's button resumes the contest: it runs, and its panel opens.
  notice().ButtonOk->onClick.Invoke();
  ASSERT_TRUE(AwaitReal([&] { return premium().IsActive(); }));
  game::TournamentPremiumView& panel = *premium()._viewPanel;
  ASSERT_TRUE(AwaitReal([&] { return panel.IsShown() && panel.panel->activeSelf(); }));
}

TEST_F(PremiumSignUpTest, TheNotReadyPanelOpensTheSignUpAndAReplyWithoutTokenStoresNothing) {
  StartServers();
  BootPlayer(3, false);
  ASSERT_TRUE(AwaitReal([&] { return premium().TournamentIsRunning; }));
  game::TournamentPremiumView& panel = *premium()._viewPanel;
  // The contest's own popup first.
  AwaitReal([&] { return panel.IsShown() && !panel.IsClosing(); }, 2);
  if (panel.IsShown()) panel.ClosePanel();
  AwaitReal([&] { return !panel.IsShown(); }, 2);
  premium().ClickOnIconButton();
  ASSERT_TRUE(AwaitReal([&] { return panel.IsShown() && panel.notReadyPanel->activeSelf(); }));
  panel.ClickOnNotReadyBtn();

  // The verification's reply carries no token: a failure on the code page.
  relay_->Answer("/v0/auth/auth-verify", R"({"succeed":true,"data":"verified"})");
  SignUp();
  ASSERT_TRUE(AwaitReal([&] { return view().errorTextverify->gameObject().activeSelf(); }));
  EXPECT_TRUE(data().GetUserPhoneNumber().empty());
  EXPECT_FALSE(premium().IsActive());
  EXPECT_TRUE(view().IsShown());
  EXPECT_TRUE(view().confirmButton->interactable());
}

}  // namespace
}  // namespace premiumtest

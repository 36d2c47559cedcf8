/*
 * Forwards account requests to the sign-up controller or the profile callback; an unset target
 * drops the request, onVerified included, and reads as not signed up.
 */
#include "game/social/Profile/AccountPanels.h"

#include "game/backend/Server/SignUp/SignUpController.h"

namespace game {

void AccountPanels::OpenSignUp(std::function<void()> onVerified) {
  if (signUpController) signUpController->OpenSignUpPanel(std::move(onVerified));
}

void AccountPanels::OpenProfile() {
  if (openProfile) openProfile();
}

bool AccountPanels::IsSignedUp() {
  return signUpController != nullptr && signUpController->IsSignedUp();
}

}  // namespace game

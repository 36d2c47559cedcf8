#pragma once
// The hub's door to the account panels of the gameplay scene: the phone
// sign-up (its controller of the backend client) and the profile.

#include <functional>

#include "engine/scene/Component.h"
#include "game/core/Features/Ui/IAccountPanels.h"

namespace game {

class SignUpController;

class AccountPanels : public engine::Component, public IAccountPanels {
 public:
  SignUpController* signUpController = nullptr;
  // Opens the profile panel.
  std::function<void()> openProfile;

  using IAccountPanels::OpenSignUp;
  void OpenSignUp(std::function<void()> onVerified) override;
  void OpenProfile() override;
  bool IsSignedUp() override;
};

}  // namespace game

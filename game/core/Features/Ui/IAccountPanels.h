#pragma once
// The player's account panels: the phone sign-up and the profile. Every
// operation does nothing by default.

#include <functional>

namespace game {

class IAccountPanels {
 public:
  virtual ~IAccountPanels() = default;
  // Opens the sign-up panel; `onVerified` runs when the player acknowledges
  // the success notice (may be empty).
  virtual void OpenSignUp(std::function<void()> /*onVerified*/) {}
  void OpenSignUp() { OpenSignUp(nullptr); }
  virtual void OpenProfile() {}
  // A phone number is signed up (the settings then hide their sign-up item).
  virtual bool IsSignedUp() { return false; }
};

}  // namespace game

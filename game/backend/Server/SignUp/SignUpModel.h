#pragma once
// The sign-up's saved state over the preferences store: whether the
// first-run choice was made, the signed-up phone number and the bearer token.

#include <string>

namespace game {

class DataManager;

class SignUpModel {
 public:
  static constexpr const char* kIsSeeSignUpOnSplashKey = "IsSeeSignUpOnSplash";
  static constexpr const char* kUserPhoneNumberKey = "UserPhoneNumber";

  explicit SignUpModel(DataManager& data) : data_(data) {}

  bool IsSeeSignUpOnSplash() const;
  void SetIsSeeSignUpOnSplash(bool seen);
  std::string UserPhoneNumber() const;
  // Stores the number and the token together and flushes the store, so a
  // process ended at any moment has either both or neither.
  void SaveVerified(const std::string& phoneNumber, const std::string& authToken);

 private:
  DataManager& data_;
};

}  // namespace game

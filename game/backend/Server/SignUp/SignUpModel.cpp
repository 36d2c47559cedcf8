/*
 * Reads and writes the sign-up's keys in the preferences store, with the token going through
 * DataManager.
 */
#include "game/backend/Server/SignUp/SignUpModel.h"

#include "game/core/GamePlay/Management/DataManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

bool SignUpModel::IsSeeSignUpOnSplash() const {
  // An absent key reads as 0, so a fresh install counts as not having chosen yet.
  return data_.Prefs().GetInt(kIsSeeSignUpOnSplashKey, 0) == 1;
}

void SignUpModel::SetIsSeeSignUpOnSplash(bool seen) {
  data_.Prefs().SetInt(kIsSeeSignUpOnSplashKey, seen ? 1 : 0);
}

std::string SignUpModel::UserPhoneNumber() const {
  return data_.GetUserPhoneNumber();
}

void SignUpModel::SaveVerified(const std::string& phoneNumber, const std::string& authToken) {
  data_.Prefs().SetString(kUserPhoneNumberKey, phoneNumber);
  data_.SetUserAuthToken(authToken);
  data_.Prefs().Save();
}

}  // namespace game

#pragma once
// Asks the analytics server whether this client may gather data at all
// (GET "api/Configs/Initial", no token). A missing "IsEnabled" counts as
// false; a reply that is not a success status or not readable fails the task.

#include <string>

#include "sdk/Vevivediv/Task.h"
#include "sdk/Vevivediv/VevivedivHttpClient.h"

namespace game {

class UGetSDKStartupConfiguration {
 public:
  UGetSDKStartupConfiguration(std::string baseUrl, VevivedivHttpClient::Options options);
  Task<bool> Call();

 private:
  VevivedivHttpClient http_;
};

}  // namespace game

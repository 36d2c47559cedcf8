#pragma once
// The records of the SDK's start: the authentication request and reply, the
// start-up configuration reply, this run's access token and what the hub
// transport is built from. JSON names are the declared names; replies are
// read by name in any letter case, a missing member keeping its default.

#include <functional>
#include <string>

#include "engine/core/DateTime.h"
#include "platform/json/Json.h"
#include "sdk/Vevivediv/Task.h"

namespace game {

struct AuthDtoReq {
  std::string VevivedivUserId;
  std::string VevivedivSecretKey;
  std::string Role = "Player";
  engine::DateTime CreationDateInClient;  // UTC
};
PLATFORM_JSON_RECORD(AuthDtoReq, VevivedivUserId, VevivedivSecretKey, Role, CreationDateInClient)

struct AuthDtoRsp {
  std::string UserVevivedivId;
  std::string JwtToken;
};
PLATFORM_JSON_RECORD(AuthDtoRsp, UserVevivedivId, JwtToken)

struct SDKInitialConfigurationRspDto {
  bool IsEnabled = false;
};
PLATFORM_JSON_RECORD(SDKInitialConfigurationRspDto, IsEnabled)

// This run's access token; lives only in memory and is never logged.
struct VevivedivJwtToken {
  std::string Token;
};

}  // namespace game

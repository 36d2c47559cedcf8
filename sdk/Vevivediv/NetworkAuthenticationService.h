#pragma once
// The SDK's authentication against the analytics server: the home probe
// (GET "api/Home") and the authentication (POST "api/Auth" with AuthDtoReq).
// Neither sends an authorization header. The secret key travels only over
// https or to this machine: on any other address the request is refused
// before anything is sent.

#include <memory>
#include <string>

#include "sdk/Vevivediv/AuthDto.h"
#include "sdk/Vevivediv/Task.h"
#include "sdk/Vevivediv/VevivedivHttpClient.h"

namespace game {

class NetworkAuthenticationService {
 public:
  using UtcNow = std::function<engine::DateTime()>;

  NetworkAuthenticationService(std::string baseUrl, VevivedivHttpClient::Options options,
                               UtcNow utcNow = nullptr);

  // True for a success status (200 to 299). An error of the request is
  // written to the console and answers false.
  Task<bool> Connect();
  // The server's user id and token. Fails (with an error that names neither
  // the key nor the token) unless the reply is a success status with a
  // non-empty id and token.
  Task<AuthDtoRsp> Authenticate(std::string secretKey, std::string userId);

 private:
  VevivedivHttpClient http_;
  UtcNow utcNow_;
};

// The current UTC time from the running engine's clock (the system's when no
// engine runs).
engine::DateTime VevivedivUtcNow();

}  // namespace game

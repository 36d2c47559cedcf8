#pragma once
// The authentication use case of the SDK's start: the home probe, then the
// secret key and the stored user id sent to the server, the server's user id
// stored on the device and this run's token registered in the locator.

#include <memory>
#include <string>

#include "sdk/Vevivediv/IVevivedivInfoProvider.h"
#include "sdk/Vevivediv/NetworkAuthenticationService.h"
#include "sdk/Vevivediv/Task.h"

namespace game {

class UProcessAuthentication {
 public:
  static constexpr const char* kFailedToConnect = "[VevivedivSDKAuthService]: Failed to connect!";

  UProcessAuthentication(std::shared_ptr<IVevivedivInfoProvider> infoProvider,
                         std::shared_ptr<NetworkAuthenticationService> service);

  // True when authenticated; false (with the console line kFailedToConnect)
  // when the home probe fails. A refused or unreadable authentication fails
  // the task, and nothing is stored then.
  Task<bool> Call();
  // Authenticates again with the stored id and the key and puts the new token
  // into the registered VevivedivJwtToken; answers the token. Fails as Call().
  Task<std::string> Renew();

 private:
  Task<AuthDtoRsp> Authenticate();

  std::shared_ptr<IVevivedivInfoProvider> infoProvider_;
  std::shared_ptr<NetworkAuthenticationService> service_;
};

}  // namespace game

/*
 * Exchanges the secret key and stored user id for a token. Call and Renew share Authenticate,
 * which also stores the id the server answers with; Call probes the connection first and registers
 * a new token object in the locator, while Renew skips the probe and updates the object already
 * there.
 */
#include "sdk/Vevivediv/UProcessAuthentication.h"

#include <utility>

#include "sdk/Vevivediv/DI.h"
#include "sdk/Vevivediv/VevivedivConsole.h"

namespace game {

UProcessAuthentication::UProcessAuthentication(
    std::shared_ptr<IVevivedivInfoProvider> infoProvider,
    std::shared_ptr<NetworkAuthenticationService> service)
    : infoProvider_(std::move(infoProvider)), service_(std::move(service)) {}

Task<AuthDtoRsp> UProcessAuthentication::Authenticate() {
  // Kept alive while the awaits below run, whatever happens to the locator.
  std::shared_ptr<IVevivedivInfoProvider> info = infoProvider_;
  std::shared_ptr<NetworkAuthenticationService> service = service_;
  std::string secretKey = co_await info->GetSecretKey();
  std::string userId = co_await info->GetUserId();
  AuthDtoRsp reply = co_await service->Authenticate(std::move(secretKey), std::move(userId));
  // The server's id is kept, so the next run's request carries it.
  co_await info->SetUserId(reply.UserVevivedivId);
  co_return reply;
}

Task<bool> UProcessAuthentication::Call() {
  std::shared_ptr<NetworkAuthenticationService> service = service_;
  if (!co_await service->Connect()) {
    VevivedivConsole::WriteLine(kFailedToConnect);
    co_return false;
  }
  AuthDtoRsp reply = co_await Authenticate();
  VevivedivConsole::WriteLine("[Authenticated]: uuid:" + reply.UserVevivedivId);
  auto token = std::make_shared<VevivedivJwtToken>();
  token->Token = std::move(reply.JwtToken);
  // Reached only after Authenticate succeeded, so a failed attempt leaves the locator's token as
  // it was.
  DI::Set<VevivedivJwtToken>(std::move(token));
  co_return true;
}

Task<std::string> UProcessAuthentication::Renew() {
  AuthDtoRsp reply = co_await Authenticate();
  std::shared_ptr<VevivedivJwtToken> token = DI::Get<VevivedivJwtToken>();
  // Changed in place, so code already holding this shared object sees the new token. With none
  // registered, the token is only returned.
  if (token) token->Token = reply.JwtToken;
  co_return reply.JwtToken;
}

}  // namespace game

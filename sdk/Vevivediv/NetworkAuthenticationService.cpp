/*
 * Probes the analytics server and trades the secret key for a user id and token. Connect turns
 * errors into a logged false, while Authenticate lets them fail its task, so callers must handle
 * the two differently.
 */
#include "sdk/Vevivediv/NetworkAuthenticationService.h"

#include <chrono>
#include <stdexcept>
#include <utility>

#include "engine/app/Engine.h"
#include "sdk/Vevivediv/VevivedivConsole.h"

namespace game {

engine::DateTime VevivedivUtcNow() {
  if (auto* running = engine::Engine::Current()) return running->clock().UtcNow();
  // DateTime counts in ticks of 100 ns, hence the division: one second is 1,000,000,000 ns, or
  // 10,000,000 ticks.
  const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count() /
                     100;
  return engine::DateTime::FromTicks(engine::DateTime::UnixEpochTicks + ticks,
                                     engine::DateTimeKind::Utc);
}

// An empty utcNow falls back to VevivedivUtcNow; passing one lets the caller fix the request's
// creation date.
NetworkAuthenticationService::NetworkAuthenticationService(std::string baseUrl,
                                                           VevivedivHttpClient::Options options,
                                                           UtcNow utcNow)
    : http_(std::move(baseUrl), std::move(options)),
      utcNow_(utcNow ? std::move(utcNow) : UtcNow(VevivedivUtcNow)) {}

Task<bool> NetworkAuthenticationService::Connect() {
  try {
    platform::net::HttpResponse reply = co_await http_.Get("api/Home");
    // Thrown to share the logging below. A reply with an error status, such as 500, answers false
    // without a log line.
    if (!reply.TransportOk()) throw std::runtime_error(reply.error);
    co_return reply.Success();
  } catch (const std::exception& error) {
    VevivedivConsole::WriteLine(std::string("[VevivedivSDKAuthService]: ") + error.what());
  }
  co_return false;
}

Task<AuthDtoRsp> NetworkAuthenticationService::Authenticate(std::string secretKey,
                                                            std::string userId) {
  // Checked before the key is put into a request, so a refused address sees no traffic at all.
  if (!IsSecureOrLoopback(http_.BaseUrl()))
    throw std::runtime_error(
        "the secret key is sent only over https or to this machine; the analytics address is "
        "neither");
  AuthDtoReq request;
  request.VevivedivUserId = std::move(userId);
  request.VevivedivSecretKey = std::move(secretKey);
  request.CreationDateInClient = utcNow_().ToUniversalTime();
  platform::net::HttpResponse reply =
      co_await http_.PostJson("api/Auth", platform::json::ToText(request));
  if (!reply.Success())
    throw std::runtime_error("the authentication was refused (" + reply.FailureText() + ")");
  std::string why;
  std::optional<AuthDtoRsp> answer = platform::json::Parse<AuthDtoRsp>(reply.body, &why);
  if (!answer) throw std::runtime_error("the authentication reply is not readable: " + why);
  // A missing member keeps its empty default, so a reply of {} parses without error and is caught
  // only here.
  if (answer->UserVevivedivId.empty() || answer->JwtToken.empty())
    throw std::runtime_error("the authentication reply lacks the user id or the token");
  co_return *answer;
}

}  // namespace game

/*
 * Fetches the server's start-up configuration in one GET and reduces it to its enabled flag; both
 * failure paths throw inside the coroutine, so they reach whoever awaits the task.
 */
#include "sdk/Vevivediv/UGetSDKStartupConfiguration.h"

#include <stdexcept>
#include <utility>

#include "sdk/Vevivediv/AuthDto.h"

namespace game {

UGetSDKStartupConfiguration::UGetSDKStartupConfiguration(std::string baseUrl,
                                                         VevivedivHttpClient::Options options)
    : http_(std::move(baseUrl), std::move(options)) {}

Task<bool> UGetSDKStartupConfiguration::Call() {
  platform::net::HttpResponse reply = co_await http_.Get("api/Configs/Initial");
  // Checked before parsing, so the body of an error reply is never taken for a configuration.
  if (!reply.Success())
    throw std::runtime_error("the start-up configuration was not given (" + reply.FailureText() +
                             ")");
  std::string why;
  auto configuration = platform::json::Parse<SDKInitialConfigurationRspDto>(reply.body, &why);
  if (!configuration)
    throw std::runtime_error("the start-up configuration is not readable: " + why);
  co_return configuration->IsEnabled;
}

}  // namespace game

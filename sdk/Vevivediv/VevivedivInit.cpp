// The SDK's start sequence (Vevivediv::Init) and its session start event.

#include <exception>
#include <memory>
#include <utility>

#include "platform/crypto/Crypto.h"
#include "sdk/Vevivediv/DI.h"
#include "sdk/Vevivediv/INetworkDataHandler.h"
#include "sdk/Vevivediv/IVevivedivDeviceInfoProvider.h"
#include "sdk/Vevivediv/IVevivedivInfoProvider.h"
#include "sdk/Vevivediv/NetworkAuthenticationService.h"
#include "sdk/Vevivediv/UGetSDKStartupConfiguration.h"
#include "sdk/Vevivediv/UProcessAuthentication.h"
#include "sdk/Vevivediv/UProcessEventRegistration.h"
#include "sdk/Vevivediv/Vevivediv.h"
#include "sdk/Vevivediv/VevivedivConsole.h"

namespace game {
namespace {

// Before a reconnection: authenticates again and puts the new token where the
// hub connection reads it. The objects may have gone meanwhile (a reset).
Task<bool> RenewToken(std::weak_ptr<UProcessAuthentication> weakAuthentication,
                      std::weak_ptr<NetworkSetupSettings> weakSettings) {
  // The strong reference is held by this coroutine until it ends, so the use case cannot go away
  // during Renew.
  std::shared_ptr<UProcessAuthentication> authentication = weakAuthentication.lock();
  if (!authentication) co_return false;
  std::string token = co_await authentication->Renew();
  // Locked only after the wait, so the settings are not kept alive by a renewal in progress; if
  // they went meanwhile, the new token is discarded and the answer is false.
  std::shared_ptr<NetworkSetupSettings> settings = weakSettings.lock();
  if (!settings) co_return false;
  settings->AuthToken = std::move(token);
  co_return true;
}

}  // namespace

// Runs the start as one chain in which a refusal by authentication or by the configuration skips
// the remaining steps. Those refusals and a caught exception alike reach the last statement, so
// IsInitComplete means that the start has ended, not that it succeeded; the other flags tell the
// outcome.
Task<> Vevivediv::Init(std::string baseUrl, std::shared_ptr<IVevivedivInfoProvider> infoProvider,
                       std::shared_ptr<IVevivedivDeviceInfoProvider> deviceInfoProvider,
                       VevivedivInitOptions options) {
  IsInitComplete = false;
  IsExceptionOccuredInInit = false;
  VevivedivConsole::WriteLine(kInitializing);
  if (!baseUrl.empty() && baseUrl.back() != '/') baseUrl += '/';
  const VevivedivHttpClient::Options http{options.requestTimeoutSeconds, options.caFile};
  try {
    // The providers go into the locator first; the session start event fetches them from there at
    // the end of the chain.
    DI::Set<IVevivedivInfoProvider>(infoProvider);
    DI::Set<IVevivedivDeviceInfoProvider>(deviceInfoProvider);
    auto service = std::make_shared<NetworkAuthenticationService>(baseUrl, http);
    DI::Set<NetworkAuthenticationService>(service);
    auto authentication = std::make_shared<UProcessAuthentication>(infoProvider, service);
    DI::Set<UProcessAuthentication>(authentication);

    IsAuthenticated = co_await authentication->Call();
    if (!IsAuthenticated) {
      VevivedivConsole::WriteLine(kFailedToAuthenticate);
      IsRunning = false;
    } else {
      UGetSDKStartupConfiguration configuration(baseUrl, http);
      if (!co_await configuration.Call()) {
        VevivedivConsole::WriteLine(kNotAllowed);
        IsAllowedToRunByConfiguration = false;
      } else {
        IsAllowedToRunByConfiguration = true;
        // Set before the connection is made, since the session start event below checks it. A send
        // made while Connect is still waiting passes this flag and is judged by IsConnected.
        IsRunning = true;

        auto settings = std::make_shared<NetworkSetupSettings>();
        settings->BaseUrl = baseUrl;
        // The locator must hold the token by now, so this can run only after authentication has
        // succeeded.
        settings->AuthToken = DI::Get<VevivedivJwtToken>()->Token;
        // The settings own this callback, so capturing them by shared pointer would form a cycle
        // that never frees them. The weak pointers also let a reset release both objects while the
        // callback still exists.
        settings->RenewAuthToken = [weakAuthentication = std::weak_ptr(authentication),
                                    weakSettings = std::weak_ptr(settings)] {
          return RenewToken(weakAuthentication, weakSettings);
        };
        settings->Hub = options.hub;
        // Replaces whatever certificate file options.hub carried, so the hub and the HTTP requests
        // use the same one.
        settings->Hub.caFile = options.caFile;
        // Stored before InjectAll wires the event path, so the address, token and renewal callback
        // are already in the locator at that point.
        DI::Set<NetworkSetupSettings>(settings);
        DI::InjectAll();

        // Must come before the session start event, which reads the SDK version back from this
        // provider for its body.
        co_await infoProvider->SetSDKVersion(SDK_VERSION);
        std::shared_ptr<INetworkDataHandler> transport = DI::Get<INetworkDataHandler>();
        // A false result does not stop the start: the session event is then dropped with the
        // not-connected line, and the start still completes.
        IsConnected = co_await transport->Connect();
        // From here on the flag follows the connection.
        transport->SetConnectionListener([](bool connected) { IsConnected = connected; });
        co_await SendSessionStartEvent();
      }
    }
  } catch (const std::exception&) {
    IsExceptionOccuredInInit = true;
  }
  IsInitComplete = true;
}

// Checks the same two flags as the other sends, then builds the event from both providers. It is
// awaited inside Init's try block, so an error from a provider or from the registration ends up in
// IsExceptionOccuredInInit.
Task<> Vevivediv::SendSessionStartEvent() {
  if (!IsRunning) {
    VevivedivConsole::WriteLine(kNotRunning);
    co_return;
  }
  if (!IsConnected) {
    VevivedivConsole::WriteLine(kNotConnected);
    co_return;
  }
  std::shared_ptr<IVevivedivInfoProvider> info = DI::Get<IVevivedivInfoProvider>();
  std::shared_ptr<IVevivedivDeviceInfoProvider> device = DI::Get<IVevivedivDeviceInfoProvider>();
  // A new id for each start, stored through the provider before the event goes out, so the event
  // and the stored session agree.
  const std::string sessionId = platform::crypto::NewGuid();
  co_await info->SetSessionId(sessionId);

  // The map keeps insertion order, so the order of these assignments is the order of the keys in
  // the JSON text.
  VevivedivMap body = VevivedivMap::object();
  body["SessionId"] = sessionId;
  body["AppVersion"] = co_await info->GetAppVersion();
  body["PreviousAppVersion"] = co_await info->GetPreviousAppVersion();
  body["SDKVersion"] = co_await info->GetSDKVersion();
  body["PreviousSDKVersion"] = co_await info->GetPreviousSDKVersion();
  VevivedivMap deviceInfo = VevivedivMap::object();
  deviceInfo["Model"] = device->GetDeviceModel();
  deviceInfo["Resolution"] = device->GetDeviceResolution();
  deviceInfo["Ram"] = device->GetDeviceRam();
  deviceInfo["OS"] = device->GetDeviceOS();
  deviceInfo["AdditionalInfo"] = device->GetAdditionalDeviceInfo();
  body["DeviceInfo"] = std::move(deviceInfo);

  std::shared_ptr<UProcessEventRegistration> registration = DI::Get<UProcessEventRegistration>();
  // The null extras argument means that this event has no extras map.
  co_await registration->Call(EVevivedivEventTypes::SESSION, "Start", std::move(body), nullptr);
}

}  // namespace game

#pragma once
// The studio's analytics SDK as the game reaches it: one static facade with
// nine send operations, four connectivity probes and the SDK's state flags.
//
// Every send is fire-and-forget: it returns a task the caller may drop. A send
// turns its arguments into an event (a type, a path-like name, a body map and
// an extras map) and hands it to the registration use case, which numbers it
// and passes it on to the transport. Nothing is queued, retried or stored:
//   - while IsRunning is false the send writes "Vevivediv is not Running" to
//     the console and the event is dropped (it takes no number);
//   - while IsConnected is false it writes "Vevivediv is not connected, events
//     are not being registered." and the event is dropped;
//   - otherwise the registration use case found in the locator (DI) takes it;
//     an error there ends the send's task with that error.
// The flags are process-wide; the engine registry's reset puts them back to
// false (tests start stopped).
//
// Threading: main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "sdk/Vevivediv/EVevivedivEventTypes.h"
#include "sdk/Vevivediv/NetworkSetupSettings.h"
#include "sdk/Vevivediv/Task.h"
#include "sdk/Vevivediv/VevivedivMap.h"

namespace game {

class IVevivedivDeviceInfoProvider;
class IVevivedivInfoProvider;

// How the SDK's start talks to the server.
struct VevivedivInitOptions {
  // Of each HTTP request of the start.
  double requestTimeoutSeconds = 10;
  std::string caFile;  // trust these certificates instead of the system's (tests)
  HubOptions hub;
};

class Vevivediv {
 public:
  static constexpr const char* SDK_VERSION = "0.0.2";
  static constexpr const char* kNotRunning = "Vevivediv is not Running";
  static constexpr const char* kNotConnected =
      "Vevivediv is not connected, events are not being registered.";

  // Set by the SDK's start; IsConnected also follows the hub connection after
  // the start (cleared by a drop, set again when it is made again).
  static inline bool IsAuthenticated = false;
  static inline bool IsAllowedToRunByConfiguration = false;
  static inline bool IsRunning = false;
  static inline bool IsConnected = false;
  static inline bool IsInitComplete = false;
  static inline bool IsExceptionOccuredInInit = false;

  static constexpr const char* kInitializing = "[Vevivediv]: Initializing SDK...";
  static constexpr const char* kFailedToAuthenticate =
      "[Vevivediv]: Failed to authenticate this user. Stopping Vevivediv, cannot register events.";
  static constexpr const char* kNotAllowed =
      "Vevivediv SDK cannot run. Vevivediv Server doesn't allow data gathering for this "
      "User/Device/etc.";

  // The start: registers the providers, authenticates with the secret key,
  // reads the start-up configuration, wires the event path, stores the SDK's
  // version, connects the hub and sends the SESSION "Start" event. The outcome
  // is told only by the flags; the task always completes normally (an error
  // sets IsExceptionOccuredInInit). `baseUrl` is the analytics server's
  // address ("/" is added when it does not end with one). After a drop the hub
  // connection is made again, and IsConnected follows it.
  static Task<> Init(std::string baseUrl, std::shared_ptr<IVevivedivInfoProvider> infoProvider,
                     std::shared_ptr<IVevivedivDeviceInfoProvider> deviceInfoProvider,
                     VevivedivInitOptions options = {});

  // ---- sends (a null map is "no map") ----
  // GAMEPLAY `name`, with `body` as given.
  static Task<> SendGameplayEvent(std::string name, VevivedivMap body = nullptr,
                                  VevivedivMap extras = nullptr);
  // PROGRESSION `step` + "/" + `state`: {"State", "Step"}.
  static Task<> SendProgressionEvent(std::string state, std::string step,
                                     VevivedivMap extras = nullptr);
  // RESOURCE "{from}/{resource}/{value}/{flow}": {"From", "Resource", "FlowType", "Value"}.
  static Task<> SendResourceEvent(EResourceFlowType flowType, std::string from,
                                  std::string resource, int32_t value,
                                  VevivedivMap extras = nullptr);
  // NAVIGATION `element` + "/" + `behaviour`: {"Behaviour", "Element"}.
  static Task<> SendNavigationEvent(std::string behaviour, std::string element,
                                    VevivedivMap extras = nullptr);
  // BUSINESS `packge`: {"Cost": currency + "/" + price, "Result", "Body"}.
  static Task<> SendBusinessEvent(std::string packge, std::string currency, std::string price,
                                  bool success, VevivedivMap body, VevivedivMap extras = nullptr);
  // DESIGN `category` + "/" + `name`: {"Category", "Name", "Body"}.
  static Task<> SendDesignEvent(std::string category, std::string name, VevivedivMap body = nullptr,
                                VevivedivMap extras = nullptr);
  // SNAPSHOT `name`: {"Name", "Body"}.
  static Task<> SendSnapshot(std::string name, VevivedivMap body, VevivedivMap extras = nullptr);
  // TECHNICAL `type`: {"Type", "Body"}.
  static Task<> SendTechnicalEvent(std::string type, VevivedivMap body,
                                   VevivedivMap extras = nullptr);
  // CUSTOM `name`: {"Name", "Body"}.
  static Task<> SendCustomEvent(std::string name, VevivedivMap body, VevivedivMap extras = nullptr);

  // ---- connectivity probes ----
  // Whether the system reports any network interface (other than loopback) as up.
  static bool CheckConnStatusFromNetworkInterface();
  // One GET of `URL` on a new HTTP client with that time-out: the reply's status
  // name ("OK", "NotFound", "ServiceUnavailable"), or "Exception:{kind}:{message}".
  // The request is moved along by the engine's frame loop.
  static Task<std::string> CheckConnStatusWithHttpClient(std::string URL, engine::TimeSpan timeout);
  // One echo of the host: "{status}:{round trip ms}", or "Exception:{kind}:{message}".
  static std::string CheckConnStatusWithPing(const std::string& URL);
  // Resolves the host, writes "[Vevivediv]: Host (host) addresses: a, b" and
  // answers the resolved name, or "Exception:{kind}:{message}".
  static std::string CheckConnStatusWithDnsLookup(const std::string& URL);

  // The flags back to their start values (the engine registry's reset does it).
  static void ResetState();

 private:
  // The frame shared by every send: the two flag checks, then the registration.
  static Task<> Register(EVevivedivEventTypes type, std::string name, VevivedivMap body,
                         VevivedivMap extras);
  // The SESSION "Start" event with a new session id and the device's facts.
  static Task<> SendSessionStartEvent();
};

}  // namespace game

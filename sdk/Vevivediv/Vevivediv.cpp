/*
 * Gives game code one call per kind of event and funnels them all through Register. Each Send
 * method builds an event name and a body map, then returns Register's task; Register checks the
 * static state flags and passes the event to the registration use case found in the locator. The
 * flags go back to false whenever the engine registry is reset.
 */
#include "sdk/Vevivediv/Vevivediv.h"

#include <memory>
#include <utility>

#include "engine/core/Registry.h"
#include "sdk/Vevivediv/DI.h"
#include "sdk/Vevivediv/UProcessEventRegistration.h"
#include "sdk/Vevivediv/VevivedivConsole.h"

namespace game {
namespace {

// Initialising this constant is what adds the hook, once per process during static initialisation;
// the returned true only gives it a value. Without the hook the static flags would carry over a
// registry reset.
[[maybe_unused]] const bool kResetWithRegistry = [] {
  engine::Registry::AddResetHook([] { Vevivediv::ResetState(); });
  return true;
}();

std::string Joined(const std::string& head, const std::string& tail) {
  return head + "/" + tail;
}

}  // namespace

// Clears the flags only; what the locator holds is not touched here. A new state flag has to be
// added here too, or it survives a reset.
void Vevivediv::ResetState() {
  IsAuthenticated = false;
  IsAllowedToRunByConfiguration = false;
  IsRunning = false;
  IsConnected = false;
  IsInitComplete = false;
  IsExceptionOccuredInInit = false;
}

Task<> Vevivediv::Register(EVevivedivEventTypes type, std::string name, VevivedivMap body,
                           VevivedivMap extras) {
  // An event that arrives too early is dropped, not queued: a console line is written and the task
  // finishes without an error. With both flags false, only the not-running line appears.
  if (!IsRunning) {
    VevivedivConsole::WriteLine(kNotRunning);
    co_return;
  }
  if (!IsConnected) {
    VevivedivConsole::WriteLine(kNotConnected);
    co_return;
  }
  // Looked up for each event, so a registration replaced in the locator takes effect from the next
  // one. The throw below ends the task with the error; a caller that drops the task never sees it.
  std::shared_ptr<UProcessEventRegistration> registration = DI::Get<UProcessEventRegistration>();
  if (!registration) throw std::logic_error("DI: no event registration is registered");
  co_await registration->Call(type, std::move(name), std::move(body), std::move(extras));
}

Task<> Vevivediv::SendGameplayEvent(std::string name, VevivedivMap body, VevivedivMap extras) {
  return Register(EVevivedivEventTypes::GAMEPLAY, std::move(name), std::move(body),
                  std::move(extras));
}

// The name puts the step before the state: state "Complete" and step "Level3" give
// "Level3/Complete".
Task<> Vevivediv::SendProgressionEvent(std::string state, std::string step, VevivedivMap extras) {
  VevivedivMap body = {{"State", state}, {"Step", step}};
  return Register(EVevivedivEventTypes::PROGRESSION, Joined(step, state), std::move(body),
                  std::move(extras));
}

Task<> Vevivediv::SendResourceEvent(EResourceFlowType flowType, std::string from,
                                    std::string resource, int32_t value, VevivedivMap extras) {
  const std::string flow = ToString(flowType);
  // For example, 50 of "Gold" from "Shop" with SOURCING is named "Shop/Gold/50/SOURCING". The body
  // repeats the parts under separate keys, with the value kept as a number.
  std::string name = from + "/" + resource + "/" + std::to_string(value) + "/" + flow;
  VevivedivMap body = {
      {"From", from}, {"Resource", resource}, {"FlowType", flow}, {"Value", value}};
  return Register(EVevivedivEventTypes::RESOURCE, std::move(name), std::move(body),
                  std::move(extras));
}

Task<> Vevivediv::SendNavigationEvent(std::string behaviour, std::string element,
                                      VevivedivMap extras) {
  VevivedivMap body = {{"Behaviour", behaviour}, {"Element", element}};
  // The element comes first here, so "Click" on "PlayButton" becomes "PlayButton/Click".
  return Register(EVevivedivEventTypes::NAVIGATION, Joined(element, behaviour), std::move(body),
                  std::move(extras));
}

Task<> Vevivediv::SendBusinessEvent(std::string packge, std::string currency, std::string price,
                                    bool success, VevivedivMap body, VevivedivMap extras) {
  VevivedivMap wrapped = VevivedivMap::object();
  wrapped["Cost"] = Joined(currency, price);
  wrapped["Result"] = success;
  // The caller's map is nested under its own key, so its entries cannot overwrite "Cost" or
  // "Result". Currency "USD" and price "4.99" give the cost "USD/4.99".
  wrapped["Body"] = std::move(body);
  return Register(EVevivedivEventTypes::BUSINESS, std::move(packge), std::move(wrapped),
                  std::move(extras));
}

Task<> Vevivediv::SendDesignEvent(std::string category, std::string name, VevivedivMap body,
                                  VevivedivMap extras) {
  VevivedivMap wrapped = VevivedivMap::object();
  wrapped["Category"] = category;
  wrapped["Name"] = name;
  wrapped["Body"] = std::move(body);
  return Register(EVevivedivEventTypes::DESIGN, Joined(category, name), std::move(wrapped),
                  std::move(extras));
}

Task<> Vevivediv::SendSnapshot(std::string name, VevivedivMap body, VevivedivMap extras) {
  VevivedivMap wrapped = VevivedivMap::object();
  // Copied into the map before the move in the return statement below empties the string; the name
  // is needed in both places.
  wrapped["Name"] = name;
  wrapped["Body"] = std::move(body);
  return Register(EVevivedivEventTypes::SNAPSHOT, std::move(name), std::move(wrapped),
                  std::move(extras));
}

Task<> Vevivediv::SendTechnicalEvent(std::string type, VevivedivMap body, VevivedivMap extras) {
  VevivedivMap wrapped = VevivedivMap::object();
  wrapped["Type"] = type;
  wrapped["Body"] = std::move(body);
  return Register(EVevivedivEventTypes::TECHNICAL, std::move(type), std::move(wrapped),
                  std::move(extras));
}

Task<> Vevivediv::SendCustomEvent(std::string name, VevivedivMap body, VevivedivMap extras) {
  VevivedivMap wrapped = VevivedivMap::object();
  wrapped["Name"] = name;
  wrapped["Body"] = std::move(body);
  return Register(EVevivedivEventTypes::CUSTOM, std::move(name), std::move(wrapped),
                  std::move(extras));
}

// These texts become part of resource event names and bodies, so changing one changes the data
// sent. The switch has no default, which lets compilers warn about an enumerator left out; a value
// outside the listed ones yields "UNKNOWN".
const char* ToString(EResourceFlowType flowType) {
  switch (flowType) {
    case EResourceFlowType::SOURCING:
      return "SOURCING";
    case EResourceFlowType::SINKING:
      return "SINKING";
    case EResourceFlowType::CUSTOM_FLOW_1:
      return "CUSTOM_FLOW_1";
    case EResourceFlowType::CUSTOM_FLOW_2:
      return "CUSTOM_FLOW_2";
    case EResourceFlowType::CUSTOM_FLOW_3:
      return "CUSTOM_FLOW_3";
  }
  return "UNKNOWN";
}

}  // namespace game

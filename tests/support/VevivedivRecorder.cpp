/*
 * Wires the real events service and registration to a transport that stores events instead of
 * sending them. Send appends each event to transport_->events, and the lookups read that list in
 * sending order.
 */
#include "tests/support/VevivedivRecorder.h"

#include <gtest/gtest.h>

#include "sdk/Vevivediv/DI.h"
#include "sdk/Vevivediv/NetworkEventsServiceImpl.h"
#include "sdk/Vevivediv/UProcessEventRegistration.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace testsupport {

game::Task<> VevivedivRecorder::Transport::Send(std::string channel, game::AnyEventDto dto) {
  // Clear() empties events but not channels, so the two match by index only until the first
  // Clear().
  channels.push_back(std::move(channel));
  Event event;
  // Both texts are parsed before dto is moved into the event, as the move may empty them.
  event.body = game::VevivedivMap::parse(dto.Body);
  event.extras = game::VevivedivMap::parse(dto.Extras);
  event.dto = std::move(dto);
  events.push_back(std::move(event));
  return game::Task<>::Completed();
}

VevivedivRecorder::VevivedivRecorder(bool start) {
  using game::DI;
  // The events service and the registration share this one transport and info provider, so changes
  // made through info() reach the objects registered here.
  DI::Set<game::IVevivedivInfoProvider>(info_);
  DI::Set<game::INetworkDataHandler>(transport_);
  auto events = std::make_shared<game::NetworkEventsServiceImpl>(transport_);
  DI::Set<game::INetworkEventsService>(events);
  DI::Set<game::UProcessEventRegistration>(
      std::make_shared<game::UProcessEventRegistration>(events, info_));
  // The flags are set directly, without running the SDK's own start or connection.
  if (start) {
    game::Vevivediv::IsAuthenticated = true;
    game::Vevivediv::IsAllowedToRunByConfiguration = true;
    game::Vevivediv::IsRunning = true;
    game::Vevivediv::IsConnected = true;
    game::Vevivediv::IsInitComplete = true;
  }
}

// Returns copies, which stay valid after Clear() or further sends.
std::vector<VevivedivRecorder::Event> VevivedivRecorder::Named(const std::string& name) const {
  std::vector<Event> out;
  for (const Event& event : transport_->events)
    if (event.dto.Name == name) out.push_back(event);
  return out;
}

game::VevivedivMap VevivedivRecorder::Body(const std::string& name) const {
  const auto found = Named(name);
  // EXPECT_EQ records the failure but lets the test go on, so a value is still needed: an empty
  // map for no match, the first body for two.
  EXPECT_EQ(found.size(), 1u) << "events named " << name;
  return found.empty() ? game::VevivedivMap() : found.front().body;
}

std::vector<std::string> VevivedivRecorder::Names() const {
  std::vector<std::string> out;
  for (const Event& event : transport_->events) out.push_back(event.dto.Name);
  return out;
}

}  // namespace testsupport

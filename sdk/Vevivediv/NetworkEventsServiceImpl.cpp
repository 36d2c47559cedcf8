/*
 * Builds the wire record for one event and passes it to the transport handler. SendEvent fills the
 * record, turning both maps into text through MapText and taking the time from the injected clock,
 * then awaits the handler's Send, so a failed send ends the returned task with the same error.
 */
#include "sdk/Vevivediv/NetworkEventsServiceImpl.h"

#include <chrono>
#include <utility>

#include "engine/app/Engine.h"
#include "sdk/Vevivediv/EmptyObjectModel.h"

namespace game {
namespace {

engine::DateTime CurrentUtc() {
  if (auto* running = engine::Engine::Current()) return running->clock().UtcNow();
  // One tick is 100 ns, so the nanosecond count is divided by 100: one second past the Unix epoch
  // is 1,000,000,000 ns, or 10,000,000 ticks. Adding UnixEpochTicks moves the count to DateTime's
  // own origin.
  const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count() /
                     100;
  return engine::DateTime::FromTicks(engine::DateTime::UnixEpochTicks + ticks,
                                     engine::DateTimeKind::Utc);
}

}  // namespace

NetworkEventsServiceImpl::NetworkEventsServiceImpl(std::shared_ptr<INetworkDataHandler> handler,
                                                   UtcNow utcNow)
    : handler_(std::move(handler)), utcNow_(utcNow ? std::move(utcNow) : UtcNow(CurrentUtc)) {}

std::string NetworkEventsServiceImpl::MapText(const VevivedivMap& map) {
  if (map.is_null()) return platform::json::ToText(EmptyObjectModel{});
  return map.dump();
}

Task<> NetworkEventsServiceImpl::SendEvent(std::string userId, std::string sessionId,
                                           EVevivedivEventTypes eventType, std::string name,
                                           VevivedivMap bodyDict, VevivedivMap extrasDict,
                                           std::optional<engine::DateTime> /*dateTime*/) {
  AnyEventDto dto;
  dto.UserId = std::move(userId);
  dto.SessionId = std::move(sessionId);
  dto.Name = std::move(name);
  dto.EventType = static_cast<int32_t>(eventType);
  dto.Body = MapText(bodyDict);
  dto.Extras = MapText(extrasDict);
  // A Task runs at once up to its first wait, so this is the time of the call, however long the
  // transport then takes.
  dto.UTCRegistrationDateTime = utcNow_().ToUniversalTime();
  std::shared_ptr<INetworkDataHandler> handler = handler_;  // kept while the send runs
  co_await handler->Send(kChannel, std::move(dto));
}

}  // namespace game

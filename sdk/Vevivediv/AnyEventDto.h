#pragma once
// The wire record of one event. On the hub its members carry their declared
// names in camel case; Body and Extras are JSON texts inside text members, and
// the registration time is UTC, written as ISO 8601 ending in "Z".

#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"
#include "platform/json/Json.h"

namespace game {

struct AnyEventDto {
  std::string UserId;
  std::string SessionId;
  int32_t EventType = 0;
  engine::DateTime UTCRegistrationDateTime;
  std::string Name;
  std::string Body;
  std::string Extras;
};

// {"userId":..,"sessionId":..,"eventType":..,"utcRegistrationDateTime":..,"name":..,"body":..,"extras":..}
void to_json(platform::json::OrderedJson& j, const AnyEventDto& dto);
void to_json(platform::json::Json& j, const AnyEventDto& dto);
// Reads the hub's names (any letter case); missing members keep their defaults.
void from_json(const platform::json::Json& j, AnyEventDto& dto);

}  // namespace game

/*
 * Converts an event record to and from JSON. One template writes both JSON types, so their members
 * and names cannot drift apart.
 */
#include "sdk/Vevivediv/AnyEventDto.h"

namespace game {
namespace {

template <typename BasicJson>
void Write(BasicJson& j, const AnyEventDto& dto) {
  // Starting from a new object drops whatever j held before.
  j = BasicJson::object();
  j["userId"] = dto.UserId;
  j["sessionId"] = dto.SessionId;
  j["eventType"] = dto.EventType;
  // Converted on writing, so a record holding a local time still goes out as UTC.
  j["utcRegistrationDateTime"] = dto.UTCRegistrationDateTime.ToUniversalTime();
  j["name"] = dto.Name;
  j["body"] = dto.Body;
  j["extras"] = dto.Extras;
}

}  // namespace

void to_json(platform::json::OrderedJson& j, const AnyEventDto& dto) {
  Write(j, dto);
}

void to_json(platform::json::Json& j, const AnyEventDto& dto) {
  Write(j, dto);
}

void from_json(const platform::json::Json& j, AnyEventDto& dto) {
  platform::json::RequireObject(j, "AnyEventDto");
  platform::json::ReadMember(j, "userId", dto.UserId);
  platform::json::ReadMember(j, "sessionId", dto.SessionId);
  platform::json::ReadMember(j, "eventType", dto.EventType);
  platform::json::ReadMember(j, "utcRegistrationDateTime", dto.UTCRegistrationDateTime);
  platform::json::ReadMember(j, "name", dto.Name);
  platform::json::ReadMember(j, "body", dto.Body);
  platform::json::ReadMember(j, "extras", dto.Extras);
}

}  // namespace game

#include "game/social/Friends/FriendReplyCheck.h"

#include "platform/json/Json.h"

namespace game {

bool HasArrayMember(const std::string& reply, const char* inside, const char* member,
                    std::string* error) {
  const auto json = platform::json::Json::parse(reply, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    *error = "the reply is not a JSON object";
    return false;
  }
  const platform::json::Json* holder = &json;
  if (inside != nullptr) holder = platform::json::FindMember(json, inside);
  const platform::json::Json* array = holder != nullptr && holder->is_object()
                                          ? platform::json::FindMember(*holder, member)
                                          : nullptr;
  if (array == nullptr || !array->is_array()) {
    *error = std::string("the reply has no ") + member + " list";
    return false;
  }
  return true;
}

}  // namespace game

/*
 * Checks a parsed reply's shape step by step, stopping at the first level that does not fit and
 * writing the error only on failure.
 */
#include "game/social/Friends/FriendReplyCheck.h"

#include "platform/json/Json.h"

namespace game {

bool HasArrayMember(const ServerReply& reply, const char* inside, const char* member,
                    std::string* error) {
  const platform::json::Json& json = reply.Document();
  if (!reply.Parsed() || !json.is_object()) {
    *error = "the reply is not a JSON object";
    return false;
  }
  const platform::json::Json* holder = &json;
  // A missing or non-object `inside` leaves no array to find, so it reports the same error as a
  // missing list. An empty array passes.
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

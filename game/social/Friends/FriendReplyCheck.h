#pragma once
// The check the friends replies share before they replace a cached list.

#include <string>

#include "game/backend/Server/ServerReply.h"

namespace game {

// Whether the reply is an object with the array `member` (inside the object
// `inside` when given); else `error` says what is missing, so a cached list
// is never replaced by a missing one.
bool HasArrayMember(const ServerReply& reply, const char* inside, const char* member,
                    std::string* error);

}  // namespace game

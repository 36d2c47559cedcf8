#pragma once
// Stands in for a missing body or extras map, so that the server always
// receives a JSON object: its text is {"Field":"EMPTY_OBJ"}.

#include <string>

#include "platform/json/Json.h"

namespace game {

struct EmptyObjectModel {
  std::string Field = "EMPTY_OBJ";
};

PLATFORM_JSON_RECORD(EmptyObjectModel, Field)

}  // namespace game

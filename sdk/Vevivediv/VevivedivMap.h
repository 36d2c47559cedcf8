#pragma once
// The body and extras maps of an event: string-keyed maps whose values are
// texts, numbers, booleans, nested maps, lists or null. Their JSON text keeps
// the keys in the order in which they were added; a null map is "no map".

#include <nlohmann/json.hpp>

namespace game {

using VevivedivMap = nlohmann::ordered_json;

}  // namespace game

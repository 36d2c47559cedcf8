#pragma once
// The claim dictionary: what the reward panel tells a reward it grants, as
// text keys with loosely typed values.
//   "From"            the on-screen object the reward flies from (cash, dice)
//   "IsTileMoney"     bool (cash)
//   "ApplyMultiplier" bool (cash, dice)
// A type that reads a key requires it: a missing key or a value of another
// type is logged and nothing is granted.

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {
class Transform;
}

namespace game {

using ClaimValue = std::variant<bool, engine::Transform*>;
using ClaimDictionary = std::map<std::string, ClaimValue>;

namespace claimkeys {
inline constexpr const char* kFrom = "From";
inline constexpr const char* kIsTileMoney = "IsTileMoney";
inline constexpr const char* kApplyMultiplier = "ApplyMultiplier";
}  // namespace claimkeys

// The value of `key` as T; nothing (logged, naming `reader`) when it is
// missing or of another type.
template <typename T>
std::optional<T> ReadClaimValue(const ClaimDictionary& dictionary, const std::string& key,
                                const char* reader);

}  // namespace game

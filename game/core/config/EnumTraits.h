#pragma once
// Name tables for the enumerations that configuration files spell out as text.
// A specialisation gives the type's name and every value with its name, in
// value order; the strict reader and error messages use them.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace game::config {

template <typename E>
struct EnumTraits;

template <typename E>
concept NamedEnum = requires {
  EnumTraits<E>::name;
  EnumTraits<E>::values;
};

#define GAME_CONFIG_ENUM_VALUE(Enum, Value) \
  std::pair<Enum, std::string_view> {       \
    Enum::Value, #Value                     \
  }

template <NamedEnum E>
std::string_view EnumName(E value) {
  for (const auto& [v, n] : EnumTraits<E>::values)
    if (v == value) return n;
  return {};
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& [v, n] : EnumTraits<E>::values)
    if (n == name) return v;
  return std::nullopt;
}

// "A, B, C": the accepted names, for error messages.
template <NamedEnum E>
std::string EnumNameList() {
  std::string out;
  for (const auto& [v, n] : EnumTraits<E>::values) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

template <NamedEnum E>
constexpr std::size_t EnumCount() {
  return EnumTraits<E>::values.size();
}

}  // namespace game::config

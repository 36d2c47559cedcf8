#pragma once
// JSON conventions of the saved documents and the wire records, on nlohmann/json:
// - PLATFORM_JSON_RECORD(Type, members...) writes every member under its declared
//   name, in declared order (with ordered_json); reading matches a member name
//   exactly or, failing that, without regard to ASCII case; members missing from
//   the text keep the record's defaults; members the record lacks are ignored;
//   a null read into a member resets it to its default-constructed value.
// - std::optional: nothing is written and read as null.
// - engine::DateTime: ISO 8601 round-trip text.
// - Maps with non-text keys are JSON objects keyed by the key's text form.
// - Numbers are read without changing their value: an integer out of the
//   field's range, a fraction where an integer belongs or a number beyond a
//   float's range throws, as a member of the wrong type does.
// Reading a member of the wrong type throws nlohmann::json::exception; Parse()
// turns that into nothing plus a message.

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/DateTime.h"

namespace platform::json {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The member `name` of `object`: exact match first, then without regard to case.
// Nothing when `object` is not an object or has no such member.
template <typename BasicJsonType>
const BasicJsonType* FindMember(const BasicJsonType& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  auto exact = object.find(std::string(name));
  if (exact != object.end()) return &*exact;
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (EqualsIgnoreCase(it.key(), name)) return &it.value();
  }
  return nullptr;
}

template <typename BasicJsonType>
void RequireObject(const BasicJsonType& j, const char* typeName) {
  if (!j.is_object()) {
    throw nlohmann::detail::type_error::create(
        302, std::string("a ") + typeName + " must be a JSON object, not " + j.type_name(), &j);
  }
}

[[noreturn]] void ThrowNumberOutOfRange(const std::string& number, const char* type);

// A JSON number (or boolean) as T, the same value or an exception.
template <typename T, typename BasicJsonType>
T ReadNumber(const BasicJsonType& j) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  using Limits = std::numeric_limits<T>;
  if (j.is_boolean()) return static_cast<T>(j.template get<bool>() ? 1 : 0);
  if (!j.is_number()) {
    throw nlohmann::detail::type_error::create(
        302, std::string("type must be number, but is ") + j.type_name(), &j);
  }
  if constexpr (std::is_floating_point_v<T>) {
    const double v = j.template get<double>();
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(Limits::max()))
      ThrowNumberOutOfRange(j.dump(), sizeof(T) == 4 ? "float" : "double");
    return static_cast<T>(v);
  } else {
    constexpr const char* kType = std::is_signed_v<T> ? "signed integer" : "unsigned integer";
    if (j.is_number_unsigned()) {
      const auto v = j.template get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(Limits::max())) ThrowNumberOutOfRange(j.dump(), kType);
      return static_cast<T>(v);
    }
    if (j.is_number_integer()) {
      const auto v = j.template get<std::int64_t>();
      if (v < static_cast<std::int64_t>(Limits::min()) ||
          (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())))
        ThrowNumberOutOfRange(j.dump(), kType);
      return static_cast<T>(v);
    }
    // A float in an integer field: only a whole number in range keeps its value.
    const double v = j.template get<double>();
    const double upper = std::ldexp(1.0, Limits::digits);  // max + 1, exact
    if (!(v >= static_cast<double>(Limits::min()) && v < upper) || std::trunc(v) != v)
      ThrowNumberOutOfRange(j.dump(), kType);
    return static_cast<T>(v);
  }
}

namespace detail {
// True when the type has a from_json of its own (found by argument-dependent
// lookup), such as an enumeration read by name.
template <typename BasicJsonType, typename T>
concept HasOwnFromJson = requires(const BasicJsonType& j, T& value) {
  from_json(j, value);
};

template <typename T>
struct IsStdArray : std::false_type {};
template <typename T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::bool_constant<!std::is_same_v<T, bool>> {};

template <typename T>
struct IsTextKeyMap : std::false_type {};
template <typename V, typename C, typename A>
struct IsTextKeyMap<std::map<std::string, V, C, A>> : std::true_type {};
template <typename V, typename H, typename E, typename A>
struct IsTextKeyMap<std::unordered_map<std::string, V, H, E, A>> : std::true_type {};
}  // namespace detail

// Reads `j` into `out` as get_to would, but numbers at any depth (in lists,
// dictionaries and optional values) through ReadNumber.
template <typename BasicJsonType, typename T>
void ReadValue(const BasicJsonType& j, T& out) {
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
    out = ReadNumber<T>(j);
  } else if constexpr (std::is_enum_v<T> && !detail::HasOwnFromJson<BasicJsonType, T>) {
    out = static_cast<T>(ReadNumber<std::underlying_type_t<T>>(j));
  } else if constexpr (detail::IsStdArray<T>::value) {
    if (!j.is_array()) {
      throw nlohmann::detail::type_error::create(
          302, std::string("type must be array, but is ") + j.type_name(), &j);
    }
    for (std::size_t i = 0; i < out.size(); ++i) ReadValue(j.at(i), out[i]);
  } else if constexpr (detail::IsVector<T>::value) {
    if (!j.is_array()) {
      throw nlohmann::detail::type_error::create(
          302, std::string("type must be array, but is ") + j.type_name(), &j);
    }
    T items(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) ReadValue(j[i], items[i]);
    out = std::move(items);
  } else if constexpr (detail::IsTextKeyMap<T>::value) {
    RequireObject(j, "dictionary");
    T map;
    for (auto it = j.begin(); it != j.end(); ++it) ReadValue(it.value(), map[it.key()]);
    out = std::move(map);
  } else {
    j.get_to(out);
  }
}

template <typename BasicJsonType, typename T>
void ReadMember(const BasicJsonType& object, std::string_view name, T& field) {
  const BasicJsonType* member = FindMember(object, name);
  if (member == nullptr) return;
  if (member->is_null()) {
    field = T{};
    return;
  }
  ReadValue(*member, field);
}

// Parses `text` and reads a T from it. Nothing (and `error` set) on malformed
// text or a member of the wrong type.
template <typename T, typename BasicJsonType = Json>
std::optional<T> Parse(std::string_view text, std::string* error = nullptr) {
  try {
    BasicJsonType j = BasicJsonType::parse(text);
    T value{};
    ReadValue(j, value);
    return value;
  } catch (const nlohmann::json::exception& e) {
    if (error != nullptr) *error = e.what();
    return std::nullopt;
  }
}

// Compact text (indent < 0) or indented with `indent` spaces, members in declared order.
template <typename T>
std::string ToText(const T& value, int indent = -1) {
  return OrderedJson(value).dump(indent);
}

// The text form of a map key.
template <typename K>
std::string KeyText(const K& key) {
  if constexpr (std::is_convertible_v<const K&, std::string_view>) {
    return std::string(std::string_view(key));
  } else if constexpr (std::is_integral_v<K>) {
    return std::to_string(key);
  } else {
    Json j = key;  // enumerations with a name mapping give their name
    return j.is_string() ? j.template get<std::string>() : j.dump();
  }
}

template <typename K>
K KeyFromText(const std::string& text) {
  if constexpr (std::is_integral_v<K>) {
    K value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
      throw nlohmann::detail::type_error::create(302, "bad numeric key \"" + text + "\"", nullptr);
    return value;
  } else {
    Json asText = text;
    try {
      return asText.template get<K>();
    } catch (const nlohmann::json::exception&) {
      return Json::parse(text).template get<K>();
    }
  }
}

}  // namespace platform::json

namespace nlohmann {

template <typename T>
struct adl_serializer<std::optional<T>> {
  template <typename BasicJsonType>
  static void to_json(BasicJsonType& j, const std::optional<T>& value) {
    if (value) {
      j = *value;
    } else {
      j = nullptr;
    }
  }
  template <typename BasicJsonType>
  static void from_json(const BasicJsonType& j, std::optional<T>& value) {
    if (j.is_null()) {
      value.reset();
    } else {
      T read{};
      platform::json::ReadValue(j, read);
      value = std::move(read);
    }
  }
};

template <>
struct adl_serializer<engine::DateTime> {
  template <typename BasicJsonType>
  static void to_json(BasicJsonType& j, const engine::DateTime& value) {
    j = value.ToRoundTripString();
  }
  template <typename BasicJsonType>
  static void from_json(const BasicJsonType& j, engine::DateTime& value) {
    if (!j.is_string())
      throw detail::type_error::create(
          302, std::string("a date must be text, not ") + j.type_name(), &j);
    auto parsed = engine::DateTime::ParseRoundTrip(j.template get<std::string>());
    if (!parsed)
      throw detail::type_error::create(302, "bad date \"" + j.template get<std::string>() + "\"",
                                       &j);
    value = *parsed;
  }
};

// Dictionaries with keys that are not text: objects keyed by the key's text form.
template <typename K, typename V, typename C, typename A>
struct adl_serializer<std::map<K, V, C, A>,
                      std::enable_if_t<!std::is_convertible_v<const K&, std::string_view>>> {
  template <typename BasicJsonType>
  static void to_json(BasicJsonType& j, const std::map<K, V, C, A>& map) {
    j = BasicJsonType::object();
    for (const auto& [key, value] : map) j[platform::json::KeyText(key)] = value;
  }
  template <typename BasicJsonType>
  static void from_json(const BasicJsonType& j, std::map<K, V, C, A>& map) {
    platform::json::RequireObject(j, "dictionary");
    map.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      V value{};
      platform::json::ReadValue(it.value(), value);
      map.emplace(platform::json::KeyFromText<K>(it.key()), std::move(value));
    }
  }
};

template <typename K, typename V, typename H, typename E, typename A>
struct adl_serializer<std::unordered_map<K, V, H, E, A>,
                      std::enable_if_t<!std::is_convertible_v<const K&, std::string_view>>> {
  template <typename BasicJsonType>
  static void to_json(BasicJsonType& j, const std::unordered_map<K, V, H, E, A>& map) {
    j = BasicJsonType::object();
    for (const auto& [key, value] : map) j[platform::json::KeyText(key)] = value;
  }
  template <typename BasicJsonType>
  static void from_json(const BasicJsonType& j, std::unordered_map<K, V, H, E, A>& map) {
    platform::json::RequireObject(j, "dictionary");
    map.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      V value{};
      platform::json::ReadValue(it.value(), value);
      map.emplace(platform::json::KeyFromText<K>(it.key()), std::move(value));
    }
  }
};

}  // namespace nlohmann

#define PLATFORM_JSON_DETAIL_TO(member) j[#member] = t.member;
#define PLATFORM_JSON_DETAIL_FROM(member) ::platform::json::ReadMember(j, #member, t.member);

// Declares to_json/from_json for a record type (place it in the type's namespace).
#define PLATFORM_JSON_RECORD(Type, ...)                                               \
  template <typename BasicJsonType,                                                   \
            ::nlohmann::detail::enable_if_t<                                          \
                ::nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>    \
  void to_json(BasicJsonType& j, const Type& t) {                                     \
    j = BasicJsonType::object();                                                      \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PLATFORM_JSON_DETAIL_TO, __VA_ARGS__))   \
  }                                                                                   \
  template <typename BasicJsonType,                                                   \
            ::nlohmann::detail::enable_if_t<                                          \
                ::nlohmann::detail::is_basic_json<BasicJsonType>::value, int> = 0>    \
  void from_json(const BasicJsonType& j, Type& t) {                                   \
    ::platform::json::RequireObject(j, #Type);                                        \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PLATFORM_JSON_DETAIL_FROM, __VA_ARGS__)) \
  }

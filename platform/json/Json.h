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
// Reading a member of the wrong type throws nlohmann::json::exception; Parse()
// turns that into nothing plus a message.

#include <nlohmann/json.hpp>

#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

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

template <typename BasicJsonType, typename T>
void ReadMember(const BasicJsonType& object, std::string_view name, T& field) {
  const BasicJsonType* member = FindMember(object, name);
  if (member == nullptr) return;
  if (member->is_null()) {
    field = T{};
    return;
  }
  member->get_to(field);
}

template <typename BasicJsonType>
void RequireObject(const BasicJsonType& j, const char* typeName) {
  if (!j.is_object()) {
    throw nlohmann::detail::type_error::create(
        302, std::string("a ") + typeName + " must be a JSON object, not " + j.type_name(), &j);
  }
}

// Parses `text` and reads a T from it. Nothing (and `error` set) on malformed
// text or a member of the wrong type.
template <typename T, typename BasicJsonType = Json>
std::optional<T> Parse(std::string_view text, std::string* error = nullptr) {
  try {
    BasicJsonType j = BasicJsonType::parse(text);
    return j.template get<T>();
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
      value = j.template get<T>();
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
    for (auto it = j.begin(); it != j.end(); ++it)
      map.emplace(platform::json::KeyFromText<K>(it.key()), it.value().template get<V>());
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
    for (auto it = j.begin(); it != j.end(); ++it)
      map.emplace(platform::json::KeyFromText<K>(it.key()), it.value().template get<V>());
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

#pragma once
// Strict reading of configuration JSON into plain C++ records.
//
// A record type T is read by a free function found by argument-dependent
// lookup, `void ReadFields(ObjectReader& r, T& v)`, that lists its fields:
//
//   void ReadFields(ObjectReader& r, HeistDataSO::BankHeist& v) {
//     r.Field("BaseHeistAmount", v.BaseHeistAmount);
//     r.Field("HeistChancePercentage", v.HeistChancePercentage);
//   }
//
// Scalars, text, named enumerations (EnumTraits), arrays and nested records
// are handled here. A type with its own JSON form provides
// `void ReadJson(const Node& node, T& v)` and a `kJsonKind` description.
// Every field is required; a missing or ill-typed value records the first
// error with its JSON path and stops further reading. Members that no reader
// asked for are logged as warnings and ignored.

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/config/ConfigError.h"
#include "game/core/config/EnumTraits.h"

namespace game::config {

// The first error and the warnings of one file.
class ReadContext {
 public:
  explicit ReadContext(std::string file) : file_(std::move(file)) {}

  const std::string& file() const { return file_; }
  bool failed() const { return error_.has_value(); }
  // Keeps only the first error; later ones follow from it.
  void Fail(std::string path, std::string message);
  // Logs a warning line naming the file and the path.
  void Warn(const std::string& path, const std::string& message);
  const std::optional<ConfigError>& error() const { return error_; }
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  std::string file_;
  std::optional<ConfigError> error_;
  std::vector<std::string> warnings_;
};

// A JSON value together with its path in the file.
class Node {
 public:
  Node(const nlohmann::json& json, std::string path, ReadContext& context)
      : json_(json), path_(std::move(path)), context_(context) {}

  const nlohmann::json& json() const { return json_; }
  const std::string& path() const { return path_; }
  ReadContext& context() const { return context_; }
  bool failed() const { return context_.failed(); }
  void Fail(std::string message) const { context_.Fail(path_, std::move(message)); }

  std::string MemberPath(std::string_view key) const { return path_ + "." + std::string(key); }
  Node Member(std::string_view key, const nlohmann::json& value) const {
    return Node(value, MemberPath(key), context_);
  }
  Node Element(std::size_t index) const {
    return Node(json_[index], path_ + "[" + std::to_string(index) + "]", context_);
  }

 private:
  const nlohmann::json& json_;
  std::string path_;
  ReadContext& context_;
};

class ObjectReader;

template <typename T>
void Read(const Node& node, T& out);

template <typename T>
concept HasReadFields = requires(ObjectReader& r, T& v) {
  ReadFields(r, v);
};

template <typename T>
concept HasReadJson = requires(const Node& n, T& v) {
  ReadJson(n, v);
};

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

// What a value of T looks like in JSON, for messages ("array of integers").
template <typename T>
std::string Describe();

inline std::string Plural(const std::string& noun) {
  if (noun.rfind("array of ", 0) == 0) return "arrays of " + noun.substr(9);
  return noun + "s";
}

template <typename T>
std::string Describe() {
  if constexpr (std::is_same_v<T, bool>) {
    return "boolean";
  } else if constexpr (NamedEnum<T>) {
    return std::string(EnumTraits<T>::name) + " name";
  } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) {
    return "non-negative integer";
  } else if constexpr (std::is_integral_v<T>) {
    return "integer";
  } else if constexpr (std::is_floating_point_v<T>) {
    return "number";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "string";
  } else if constexpr (IsVector<T>::value) {
    return "array of " + Plural(Describe<typename T::value_type>());
  } else if constexpr (requires { T::kJsonKind; }) {
    return std::string(T::kJsonKind);
  } else {
    return "object";
  }
}

// Reads the members of one JSON object; see the file comment.
class ObjectReader {
 public:
  explicit ObjectReader(const Node& node) : node_(node), valid_(node.json().is_object()) {
    if (!valid_) node_.Fail("expected object");
  }

  bool valid() const { return valid_ && !node_.failed(); }
  const Node& node() const { return node_; }

  // A required member.
  template <typename T>
  void Field(std::string_view name, T& out) {
    seen_.emplace_back(name);
    if (!valid()) return;
    auto it = node_.json().find(std::string(name));
    if (it == node_.json().end()) {
      node_.context().Fail(node_.MemberPath(name), "missing field");
      return;
    }
    Read(node_.Member(name, *it), out);
  }

  // Marks a member as known without reading it (read by hand by the caller).
  void Known(std::string_view name) { seen_.emplace_back(name); }

  // Fails at member `name` unless `condition` holds (range rules of a record).
  void Require(bool condition, std::string_view name, std::string message) {
    if (valid() && !condition) node_.context().Fail(node_.MemberPath(name), std::move(message));
  }

  // Logs every member that no Field/Known call named.
  void WarnUnknownFields() const;

 private:
  Node node_;
  bool valid_;
  std::vector<std::string> seen_;
};

namespace detail {

template <typename T>
void ReadInteger(const Node& node, T& out) {
  const auto& j = node.json();
  if (!j.is_number_integer()) return node.Fail("expected " + Describe<T>());
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
      return node.Fail("integer out of range of " + std::to_string(sizeof(T) * 8) + "-bit " +
                       (std::is_signed_v<T> ? "integer" : "unsigned integer"));
    out = static_cast<T>(v);
    return;
  }
  const auto v = j.get<std::int64_t>();
  if constexpr (std::is_unsigned_v<T>) {
    if (v < 0) return node.Fail("expected " + Describe<T>());
  } else {
    if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
      return node.Fail("integer out of range of " + std::to_string(sizeof(T) * 8) + "-bit integer");
  }
  out = static_cast<T>(v);
}

template <typename T>
void ReadFloat(const Node& node, T& out) {
  const auto& j = node.json();
  if (!j.is_number()) return node.Fail("expected number");
  const double v = j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<T>::max()))
    return node.Fail("number out of range");
  out = static_cast<T>(v);
}

template <typename E>
void ReadEnum(const Node& node, E& out) {
  const auto& j = node.json();
  if (!j.is_string()) return node.Fail("expected " + Describe<E>());
  const auto& text = j.get_ref<const std::string&>();
  if (auto value = EnumFromName<E>(text)) {
    out = *value;
    return;
  }
  node.Fail("unknown " + std::string(EnumTraits<E>::name) + " \"" + text + "\" (expected one of " +
            EnumNameList<E>() + ")");
}

void ReadVector2(const Node& node, engine::Vector2& out);

}  // namespace detail

template <typename T>
void Read(const Node& node, T& out) {
  if (node.failed()) return;
  const auto& j = node.json();
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return node.Fail("expected boolean");
    out = j.get<bool>();
  } else if constexpr (NamedEnum<T>) {
    detail::ReadEnum(node, out);
  } else if constexpr (std::is_integral_v<T>) {
    detail::ReadInteger(node, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    detail::ReadFloat(node, out);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return node.Fail("expected string");
    out = j.get<std::string>();
  } else if constexpr (std::is_same_v<T, engine::Vector2>) {
    detail::ReadVector2(node, out);
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return node.Fail("expected " + Describe<T>());
    out.clear();
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size() && !node.failed(); ++i) Read(node.Element(i), out[i]);
  } else if constexpr (HasReadJson<T>) {
    ReadJson(node, out);
  } else {
    static_assert(HasReadFields<T>, "no ReadFields(ObjectReader&, T&) for this type");
    ObjectReader reader(node);
    if (!reader.valid()) return;
    ReadFields(reader, out);
    reader.WarnUnknownFields();
  }
}

// Parses `text` as one JSON document and reads it as T. `file` names the
// source in messages. Never throws.
template <typename T>
ConfigResult<T> ParseConfigAsset(std::string_view text, const std::string& file);

// Parses JSON text; on failure records the parser's message in `context`.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, ReadContext& context);

template <typename T>
ConfigResult<T> ParseConfigAsset(std::string_view text, const std::string& file) {
  ReadContext context(file);
  T value{};
  try {
    if (auto json = ParseJsonText(text, context)) Read(Node(*json, "$", context), value);
  } catch (const std::exception& e) {
    context.Fail("$", std::string("unexpected error: ") + e.what());
  }
  if (context.error()) return ConfigResult<T>::Fail(*context.error());
  return ConfigResult<T>::Ok(std::move(value));
}

}  // namespace game::config

/*
 * Records errors and warnings, reports unasked members and turns text into JSON for the reader
 * templates. Problems go to the ReadContext shared by the nodes of one file. An error set deep in
 * a nested record therefore stops the outer readers as well, while warnings let reading continue.
 */
#include "game/core/config/StrictReader.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game::config {

void ReadContext::Fail(std::string path, std::string message) {
  if (error_) return;
  error_ = ConfigError{file_, std::move(path), std::move(message)};
}

void ReadContext::Warn(const std::string& path, const std::string& message) {
  std::string line = file_ + ": " + path + ": " + message;
  engine::Log::Warning(line);
  warnings_.push_back(std::move(line));
}

void ObjectReader::WarnUnknownFields() const {
  // Without this, an array passed where an object belongs would have its indexes reported as
  // unknown fields.
  if (!valid()) return;
  for (const auto& [key, value] : node_.json().items()) {
    if (std::find(seen_.begin(), seen_.end(), key) == seen_.end())
      node_.context().Warn(node_.MemberPath(key), "unknown field, ignored");
  }
}

namespace detail {

void ReadVector2(const Node& node, engine::Vector2& out) {
  ObjectReader reader(node);
  if (!reader.valid()) return;
  reader.Field("x", out.x);
  reader.Field("y", out.y);
  reader.WarnUnknownFields();
}

}  // namespace detail

std::optional<nlohmann::json> ParseJsonText(std::string_view text, ReadContext& context) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    // The library's text starts with "[json.exception.parse_error.101] ";
    // keep the part after it, which names the line and column.
    std::string what = e.what();
    // Cuts at the first "] " and skips those two characters, so brackets later in the message
    // survive.
    if (auto pos = what.find("] "); pos != std::string::npos) what = what.substr(pos + 2);
    context.Fail("", "invalid JSON: " + what);
    return std::nullopt;
  }
}

}  // namespace game::config

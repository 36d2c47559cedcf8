#pragma once
// The error value of configuration loading: which file, where in it (a JSON
// path such as $.cityHeistData[3].BankHeist) and what is wrong.

#include <string>
#include <utility>
#include <variant>

namespace game::config {

struct ConfigError {
  std::string file;
  std::string path;  // empty when the whole file is at fault (missing, not JSON)
  std::string message;

  // "file: path: message", or "file: message" without a path.
  std::string ToString() const {
    return path.empty() ? file + ": " + message : file + ": " + path + ": " + message;
  }
};

// A loaded value or the first error met while loading it.
template <typename T>
class ConfigResult {
 public:
  static ConfigResult Ok(T value) { return ConfigResult(std::move(value)); }
  static ConfigResult Fail(ConfigError error) { return ConfigResult(std::move(error)); }

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }

  T& value() & { return std::get<T>(state_); }
  const T& value() const& { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  const ConfigError& error() const { return std::get<ConfigError>(state_); }

 private:
  explicit ConfigResult(T value) : state_(std::move(value)) {}
  explicit ConfigResult(ConfigError error) : state_(std::move(error)) {}
  std::variant<T, ConfigError> state_;
};

}  // namespace game::config

#pragma once
// Leveled logging with pluggable sinks. Every line passes through one place so
// registered secrets (tokens, keys) can be masked before any sink sees them.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

const char* ToString(LogLevel level);

struct LogRecord {
  LogLevel level = LogLevel::Info;
  std::string message;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogRecord& record) = 0;
};

// Writes to stderr with a level prefix.
class ConsoleSink : public LogSink {
 public:
  void Write(const LogRecord& record) override;
};

// Keeps the last `capacity` records in memory (for an in-game console and tests).
class RingSink : public LogSink {
 public:
  explicit RingSink(std::size_t capacity = 1000) : capacity_(capacity) {}
  void Write(const LogRecord& record) override;
  std::vector<LogRecord> Records() const;
  bool Contains(const std::string& fragment) const;
  // The messages of the records kept at `level`, oldest first.
  std::vector<std::string> Messages(LogLevel level) const;
  void Clear();

 private:
  std::size_t capacity_;
  mutable std::mutex mutex_;
  std::deque<LogRecord> records_;
};

class Log {
 public:
  using Listener = std::function<void(const LogRecord&)>;

  static void Write(LogLevel level, const std::string& message);

  template <typename... Args>
  static void Debug(const Args&... args) {
    Write(LogLevel::Debug, Concat(args...));
  }
  template <typename... Args>
  static void Info(const Args&... args) {
    Write(LogLevel::Info, Concat(args...));
  }
  template <typename... Args>
  static void Warning(const Args&... args) {
    Write(LogLevel::Warning, Concat(args...));
  }
  template <typename... Args>
  static void Error(const Args&... args) {
    Write(LogLevel::Error, Concat(args...));
  }

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  // The engine logger's on/off switch; when off nothing reaches any sink.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();
  static void SetMinLevel(LogLevel level);
  // Any occurrence of a registered secret is replaced by "***" in every line.
  static void RegisterSecret(const std::string& secret);
  static void UnregisterSecret(const std::string& secret);
  // Called for each record that passed the switch (after masking).
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
  // Back to the start state: console sink only, enabled, Debug level, no secrets.
  static void Reset();
  // Removes all sinks (tests that want silence or only a ring).
  static void ClearSinks();

  template <typename... Args>
  static std::string Concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
  }
};

}  // namespace engine

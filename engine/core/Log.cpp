/*
 * Filters and masks each log message, then hands the record to the sinks and after them to the
 * listeners. All settings live in one shared state behind a mutex, which the static methods lock
 * for their own short step. Delivery happens outside that lock on copied lists, so sinks must
 * guard their own data, as the ring sink does with a second mutex.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks{std::make_shared<ConsoleSink>()};
  std::vector<std::string> secrets;
  std::vector<std::pair<int, Log::Listener>> listeners;
  int nextListener = 1;
  bool enabled = true;
  LogLevel minLevel = LogLevel::Debug;
};

// Built on first use, so logging also works from the initialisers of other static objects.
LogState& State() {
  static LogState state;
  return state;
}

std::string Mask(std::string text, const std::vector<std::string>& secrets) {
  for (const auto& secret : secrets) {
    // An empty string matches at every position, so the loop below would never end.
    if (secret.empty()) continue;
    std::size_t pos = 0;
    while ((pos = text.find(secret, pos)) != std::string::npos) {
      text.replace(pos, secret.size(), "***");
      // Continues behind the inserted stars, so a secret made of stars cannot match its own
      // replacement forever.
      pos += 3;
    }
  }
  return text;
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "DEBUG";
    case LogLevel::Info:
      return "INFO";
    case LogLevel::Warning:
      return "WARN";
    case LogLevel::Error:
      return "ERROR";
  }
  // Reached only by a value outside the enum, such as a cast integer.
  return "?";
}

void ConsoleSink::Write(const LogRecord& record) {
  std::fprintf(stderr, "[%s] %s\n", ToString(record.level), record.message.c_str());
}

void RingSink::Write(const LogRecord& record) {
  std::lock_guard lock(mutex_);
  // Adds first and trims from the front after, so the oldest records go and a capacity of 0 keeps
  // none.
  records_.push_back(record);
  while (records_.size() > capacity_) records_.pop_front();
}

std::vector<LogRecord> RingSink::Records() const {
  std::lock_guard lock(mutex_);
  return {records_.begin(), records_.end()};
}

bool RingSink::Contains(const std::string& fragment) const {
  std::lock_guard lock(mutex_);
  return std::any_of(records_.begin(), records_.end(), [&](const LogRecord& r) {
    return r.message.find(fragment) != std::string::npos;
  });
}

std::vector<std::string> RingSink::Messages(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> messages;
  for (const LogRecord& r : records_)
    if (r.level == level) messages.push_back(r.message);
  return messages;
}

void RingSink::Clear() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

// Copies the lists under the lock and calls out after releasing it. A sink or listener may
// therefore log or change the settings itself; under the lock that would deadlock, as std::mutex
// is not recursive. One removed during a write can still receive that record.
void Log::Write(LogLevel level, const std::string& message) {
  std::vector<std::shared_ptr<LogSink>> sinks;
  std::vector<Listener> listeners;
  LogRecord record;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // With the minimum at Warning, Debug and Info stop here, before any masking work.
    if (!s.enabled || level < s.minLevel) return;
    record.level = level;
    record.message = Mask(message, s.secrets);
    sinks = s.sinks;
    for (auto& [id, l] : s.listeners) listeners.push_back(l);
  }
  for (auto& sink : sinks) sink->Write(record);
  for (auto& l : listeners) l(record);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.push_back(std::move(sink));
}

// Compares pointers and drops every entry for this sink, even if it was added more than once.
void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void Log::SetEnabled(bool enabled) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.enabled = enabled;
}

bool Log::IsEnabled() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.enabled;
}

void Log::SetMinLevel(LogLevel level) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.minLevel = level;
}

// Applies to later messages only; records a sink already holds are not masked again.
void Log::RegisterSecret(const std::string& secret) {
  if (secret.empty()) return;
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (std::find(s.secrets.begin(), s.secrets.end(), secret) == s.secrets.end())
    s.secrets.push_back(secret);
  // Longest first so a secret containing another is masked whole.
  std::sort(s.secrets.begin(), s.secrets.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

void Log::UnregisterSecret(const std::string& secret) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Erasing keeps the order of the rest, so the longest-first sorting still holds.
  s.secrets.erase(std::remove(s.secrets.begin(), s.secrets.end(), secret), s.secrets.end());
}

int Log::AddListener(Listener listener) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextListener++;
  s.listeners.emplace_back(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.listeners, [id](const auto& p) { return p.first == id; });
}

// The listener counter is not restarted, so an id from before the reset cannot remove a listener
// added after it.
void Log::Reset() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks = {std::make_shared<ConsoleSink>()};
  s.secrets.clear();
  s.listeners.clear();
  s.enabled = true;
  s.minLevel = LogLevel::Debug;
}

// Listeners stay registered and still get each record that passes the filter.
void Log::ClearSinks() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.clear();
}

}  // namespace engine

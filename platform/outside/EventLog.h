#pragma once
// What an outside-service stand-in was asked to report: kept in memory for
// tests and appended as JSON lines to <data>/OutsideServices/<service>.jsonl,
// one object per line: {"time": ISO 8601, "type": ..., "name": ..., "data": {...}}.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"

namespace platform::outside {

using Now = std::function<engine::DateTime()>;

struct OutsideEvent {
  engine::DateTime time;
  std::string type;
  std::string name;
  nlohmann::ordered_json data;
};

class EventLog {
 public:
  // An empty `dataDir` keeps the events in memory only.
  EventLog(std::string service, const std::filesystem::path& dataDir, Now now);

  void Record(std::string type, std::string name,
              nlohmann::ordered_json data = nlohmann::ordered_json::object());
  const std::vector<OutsideEvent>& Events() const { return events_; }
  std::size_t Count(std::string_view type, std::string_view name = {}) const;
  // The last event of that type, or null.
  const OutsideEvent* Last(std::string_view type) const;
  // Forgets the events in memory (the file keeps them).
  void Clear() { events_.clear(); }
  const std::filesystem::path& File() const { return file_; }

 private:
  std::string service_;
  Now now_;
  std::filesystem::path file_;
  std::ofstream out_;
  std::vector<OutsideEvent> events_;
};

}  // namespace platform::outside

/*
 * Stamps each event with the clock's time, writes it to the file if one is open, then adds it to
 * the in-memory list that Count and Last search. When the file cannot be opened only the writing
 * is skipped, and the queries work the same.
 */
#include "platform/outside/EventLog.h"

#include "engine/core/Log.h"

namespace platform::outside {

EventLog::EventLog(std::string service, const std::filesystem::path& dataDir, Now now)
    : service_(std::move(service)), now_(std::move(now)) {
  if (dataDir.empty()) return;
  const auto folder = dataDir / "OutsideServices";
  std::error_code ec;
  // The error code keeps this from throwing; a folder that could not be made shows up as a failed
  // open below.
  std::filesystem::create_directories(folder, ec);
  file_ = folder / (service_ + ".jsonl");
  out_.open(file_, std::ios::app | std::ios::binary);
  if (!out_)
    engine::Log::Error(service_, ": cannot write ", file_.string(), "; keeping events in memory");
}

void EventLog::Record(std::string type, std::string name, nlohmann::ordered_json data) {
  OutsideEvent event{now_ ? now_() : engine::DateTime(), std::move(type), std::move(name),
                     std::move(data)};
  if (out_) {
    nlohmann::ordered_json line{{"time", event.time.ToRoundTripString()},
                                {"type", event.type},
                                {"name", event.name},
                                {"data", event.data}};
    // Invalid UTF-8 is replaced, since the default handler would throw. An indent of -1 keeps the
    // object on one line.
    out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out_.flush();
  }
  events_.push_back(std::move(event));
}

std::size_t EventLog::Count(std::string_view type, std::string_view name) const {
  std::size_t n = 0;
  for (const auto& e : events_)
    if (e.type == type && (name.empty() || e.name == name)) ++n;
  return n;
}

// The pointer refers into events_, so a later Record or Clear can invalidate it.
const OutsideEvent* EventLog::Last(std::string_view type) const {
  for (auto it = events_.rbegin(); it != events_.rend(); ++it)
    if (it->type == type) return &*it;
  return nullptr;
}

}  // namespace platform::outside

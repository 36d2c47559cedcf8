#pragma once
// The HTTP client's worker: parses reply bodies as JSON on one thread of its
// own, in the order they are handed over. A body is moved in and comes back
// with its document; nothing of either is touched by two threads at once.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/json/JsonDocument.h"

namespace platform::net {

class ReplyParser {
 public:
  using Parser = std::function<json::JsonDocument(std::string_view body)>;
  struct Parsed {
    std::uint64_t id = 0;
    std::string body;
    std::shared_ptr<const json::JsonDocument> document;
  };

  // An empty `parser` is json::ParseJsonDocument.
  explicit ReplyParser(Parser parser);
  // Ends the thread once the parse in hand is done; bodies still queued are dropped.
  ~ReplyParser();
  ReplyParser(const ReplyParser&) = delete;
  ReplyParser& operator=(const ReplyParser&) = delete;

  // Queues `body` under `id`; the thread starts with the first body.
  void Submit(std::uint64_t id, std::string body);
  // The bodies parsed since the last call, in the order they were submitted.
  // With none ready and some still to parse, waits up to `waitMs` for one.
  std::vector<Parsed> TakeParsed(int waitMs);

 private:
  void Run();

  Parser parser_;
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable parsed_;
  std::deque<std::pair<std::uint64_t, std::string>> queue_;
  std::vector<Parsed> ready_;
  std::size_t outstanding_ = 0;  // submitted, not yet taken
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform::net

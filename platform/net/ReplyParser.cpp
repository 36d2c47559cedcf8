/*
 * Runs the parser on one worker thread between two lists under one mutex: Submit() fills queue_,
 * Run() takes from its front and appends to ready_, and TakeParsed() empties ready_. The mutex is
 * let go during a parse, so Submit() never waits for one.
 */
#include "platform/net/ReplyParser.h"

#include <chrono>

namespace platform::net {

ReplyParser::ReplyParser(Parser parser) : parser_(std::move(parser)) {
  if (!parser_) parser_ = [](std::string_view body) { return json::ParseJsonDocument(body); };
}

ReplyParser::~ReplyParser() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so the worker cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
  }
  work_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ReplyParser::Submit(std::uint64_t id, std::string body) {
  {
    std::lock_guard lock(mutex_);
    queue_.emplace_back(id, std::move(body));
    ++outstanding_;
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  work_.notify_one();
}

std::vector<ReplyParser::Parsed> ReplyParser::TakeParsed(int waitMs) {
  std::unique_lock lock(mutex_);
  if (ready_.empty() && outstanding_ > 0 && waitMs > 0)
    parsed_.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return !ready_.empty(); });
  std::vector<Parsed> taken = std::move(ready_);
  ready_.clear();
  // Lowered only here, so a body in the middle of its parse, which is in neither list, still makes
  // a caller wait.
  outstanding_ -= taken.size();
  return taken;
}

void ReplyParser::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    auto [id, body] = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    json::JsonDocument document;
    try {
      document = parser_(body);
    } catch (const std::exception& e) {
      document.value = nullptr;
      document.error = std::string("the reply could not be parsed: ") + e.what();
    }
    auto shared = std::make_shared<const json::JsonDocument>(std::move(document));
    lock.lock();
    ready_.push_back({id, std::move(body), std::move(shared)});
    parsed_.notify_all();
  }
}

}  // namespace platform::net

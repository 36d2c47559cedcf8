#pragma once
// Where the analytics hub's events go on their way into the backend's SQLite
// file: the hub's I/O thread queues them and goes on reading its sockets,
// and a thread of this writer commits whatever has gathered in one
// transaction (up to kMaxBatch rows), so a flood costs one commit per batch
// rather than per event and other sockets never wait behind the database.
// The queue holds at most kMaxQueuedBytes: past it, Add waits for the writer.
// Each event's `stored` callback runs on the writer's thread once its batch
// has committed (or failed to).

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "tools/backend/src/BackendStore.h"

namespace localbackend {

class HubEventWriter {
 public:
  struct Row {
    int64_t receivedMs = 0;
    std::string connectionId;
    std::string userId;
    std::string sessionId;
    int64_t eventType = -1;
    std::string name;
    std::string body;
    std::string extras;
    int64_t eventNumber = -1;
    std::string utc;
  };
  // Told whether the event's batch committed.
  using Stored = std::function<void(bool committed)>;

  static constexpr std::size_t kMaxBatch = 2000;
  static constexpr std::size_t kMaxQueuedBytes = 16u << 20;

  explicit HubEventWriter(BackendStore& store);
  ~HubEventWriter();
  HubEventWriter(const HubEventWriter&) = delete;
  HubEventWriter& operator=(const HubEventWriter&) = delete;

  void Add(Row row, Stored stored = nullptr);
  // Returns once everything added before the call is committed.
  void Drain();
  // Commits what is queued and ends the thread; Add after it writes at once.
  void Stop();

 private:
  struct Item {
    Row row;
    Stored stored;
  };
  static std::size_t SizeOf(const Row& row);
  void Run();
  bool Commit(std::deque<Item>& batch);

  BackendStore& store_;
  std::mutex mutex_;
  std::condition_variable wake_;     // the writer: work or stop
  std::condition_variable settled_;  // waiters: room, or a batch done
  std::deque<Item> queue_;
  std::size_t queuedBytes_ = 0;
  uint64_t added_ = 0;
  uint64_t committed_ = 0;  // items handled, in order of adding
  bool stopping_ = false;
  bool ended_ = false;  // the thread has written its last batch
  std::thread thread_;
};

}  // namespace localbackend

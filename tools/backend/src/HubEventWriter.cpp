/*
 * Moves analytics rows from the threads that add them to one writer thread, which inserts them in
 * batches. Add queues a row and raises added_; Run takes a batch out, commits it with the mutex
 * released, then raises committed_, the counter Drain waits on. wake_ rouses the writer, while
 * settled_ rouses callers waiting for room or for a finished batch. Stop lets the writer empty the
 * queue before joining it.
 */
#include "tools/backend/src/HubEventWriter.h"

#include "engine/core/Log.h"

namespace localbackend {

// thread_ is the last member declared, so the mutex, queue and counters exist before Run touches
// them.
HubEventWriter::HubEventWriter(BackendStore& store) : store_(store), thread_([this] { Run(); }) {}

HubEventWriter::~HubEventWriter() {
  Stop();
}

std::size_t HubEventWriter::SizeOf(const Row& row) {
  return sizeof(Row) + row.connectionId.size() + row.userId.size() + row.sessionId.size() +
         row.name.size() + row.body.size() + row.extras.size() + row.utc.size();
}

void HubEventWriter::Add(Row row, Stored stored) {
  std::unique_lock lock(mutex_);
  if (stopping_) {
    // With the writer stopping, the row goes in as a batch of one on the caller's own thread, and
    // so does its callback.
    lock.unlock();
    std::deque<Item> one;
    one.push_back({std::move(row), std::move(stored)});
    Commit(one);
    return;
  }
  const std::size_t size = SizeOf(row);
  // A row larger than the whole queue still gets in once the queue is empty.
  settled_.wait(
      lock, [&] { return stopping_ || queue_.empty() || queuedBytes_ + size <= kMaxQueuedBytes; });
  queue_.push_back({std::move(row), std::move(stored)});
  queuedBytes_ += size;
  ++added_;
  wake_.notify_one();
}

void HubEventWriter::Drain() {
  std::unique_lock lock(mutex_);
  // A snapshot, so rows added during the wait do not prolong it. Failed batches raise committed_
  // too, so a database error cannot hold Drain up.
  const uint64_t target = added_;
  settled_.wait(lock, [&] { return committed_ >= target || ended_; });
}

void HubEventWriter::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
  }
  wake_.notify_one();
  settled_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void HubEventWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) {  // stopping, and everything is written
      ended_ = true;
      settled_.notify_all();
      return;
    }
    std::deque<Item> batch;
    while (!queue_.empty() && batch.size() < kMaxBatch) {
      // Measured before the move below, which would leave the strings empty and the byte count
      // wrong.
      queuedBytes_ -= SizeOf(queue_.front().row);
      batch.push_back(std::move(queue_.front()));
      queue_.pop_front();
    }
    settled_.notify_all();  // room for Add
    lock.unlock();
    const std::size_t count = batch.size();
    Commit(batch);
    lock.lock();
    committed_ += count;
    settled_.notify_all();
  }
}

// A batch is stored whole or not at all: the first failed insert skips the rest and the commit.
// The callbacks run after With has returned, all with the same result.
bool HubEventWriter::Commit(std::deque<Item>& batch) {
  const bool committed = store_.With([&](platform::db::Database& db) {
    platform::db::Transaction transaction(db);
    auto insert = db.Prepare(
        "INSERT INTO analytics_events (received_ms, connection_id, user_id, session_id, "
        "event_type, name, body, extras, event_number, utc) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    bool ok = transaction.Began() && insert.Valid();
    for (const auto& item : batch) {
      if (!ok) break;
      const Row& row = item.row;
      insert.Reset();
      ok = insert.Bind(1, row.receivedMs)
               .Bind(2, row.connectionId)
               .Bind(3, row.userId)
               .Bind(4, row.sessionId)
               .Bind(5, row.eventType)
               .Bind(6, row.name)
               .Bind(7, row.body)
               .Bind(8, row.extras)
               .Bind(9, row.eventNumber)
               .Bind(10, row.utc)
               .Run();
    }
    return ok && transaction.Commit();
  });
  if (!committed)
    engine::Log::Error("Analytics hub: ", batch.size(), " events could not be stored");
  for (auto& item : batch)
    if (item.stored) item.stored(committed);
  return committed;
}

}  // namespace localbackend

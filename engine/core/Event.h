#pragma once
// Ordered multicast event. Listeners run in the order added. The listener list
// is copied on write, so adding or removing a listener while the event fires
// takes effect at the next firing.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  int AddListener(Handler handler) {
    auto next = std::make_shared<std::vector<Entry>>(*listeners_);
    int id = nextId_++;
    next->push_back({id, std::move(handler)});
    listeners_ = std::move(next);
    return id;
  }

  void RemoveListener(int id) {
    auto next = std::make_shared<std::vector<Entry>>(*listeners_);
    std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
    listeners_ = std::move(next);
  }

  void RemoveAllListeners() { listeners_ = std::make_shared<std::vector<Entry>>(); }

  // Removes every listener, then adds this one (a button's "replace the action").
  int ReplaceListeners(Handler handler) {
    RemoveAllListeners();
    return AddListener(std::move(handler));
  }

  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (const auto& entry : *snapshot) entry.handler(args...);
  }

  std::size_t ListenerCount() const { return listeners_->size(); }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  std::shared_ptr<std::vector<Entry>> listeners_ = std::make_shared<std::vector<Entry>>();
  int nextId_ = 1;
};

}  // namespace engine

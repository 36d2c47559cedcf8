#pragma once
// The listeners of one tile event. Listeners bound with the board scene run
// first, in the order bound, then the listeners that features add while the
// game runs, in the order added. A listener is named by its target object and
// operation, so a feature removes it by naming the same pair again. The lists
// are copied when they change, so a listener that removes itself (or adds
// another) while the event fires takes effect from the next firing.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

class TileActionList {
 public:
  struct Listener {
    const void* target = nullptr;
    std::string operation;
    std::function<void()> action;
  };

  // A listener bound by the board scene's build function.
  void BindInScene(const void* target, std::string operation, std::function<void()> action) {
    Append(scene_, {target, std::move(operation), std::move(action)});
  }

  // A listener added by a feature while the game runs.
  void Add(const void* target, std::string operation, std::function<void()> action) {
    Append(code_, {target, std::move(operation), std::move(action)});
  }

  // Removes the first code-added listener with this target and operation.
  void Remove(const void* target, const std::string& operation) {
    auto next = std::make_shared<std::vector<Listener>>(*code_);
    for (auto it = next->begin(); it != next->end(); ++it) {
      if (it->target == target && it->operation == operation) {
        next->erase(it);
        break;
      }
    }
    code_ = std::move(next);
  }

  bool Has(const void* target, const std::string& operation) const {
    for (const auto* list : {scene_.get(), code_.get()})
      for (const auto& l : *list)
        if (l.target == target && l.operation == operation) return true;
    return false;
  }

  void Invoke() const {
    auto scene = scene_;
    auto code = code_;
    for (const auto& l : *scene) l.action();
    for (const auto& l : *code) l.action();
  }

  std::size_t sceneCount() const { return scene_->size(); }
  std::size_t codeCount() const { return code_->size(); }

 private:
  using List = std::shared_ptr<std::vector<Listener>>;
  static void Append(List& list, Listener listener) {
    auto next = std::make_shared<std::vector<Listener>>(*list);
    next->push_back(std::move(listener));
    list = std::move(next);
  }
  List scene_ = std::make_shared<std::vector<Listener>>();
  List code_ = std::make_shared<std::vector<Listener>>();
};

}  // namespace game

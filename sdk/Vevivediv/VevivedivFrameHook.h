#pragma once
// A hook on the running engine's frame loop (before the update) owned by an
// SDK object: removed when the owner goes, unless the engine went first (its
// hooks go with it, and `onEngineGone` runs then). Without a running engine
// nothing is hooked.

#include <functional>
#include <memory>

namespace engine {
class Engine;
}

namespace game {

class VevivedivFrameHook {
 public:
  explicit VevivedivFrameHook(std::function<void()> onFrame,
                              std::function<void()> onEngineGone = nullptr);
  ~VevivedivFrameHook();
  VevivedivFrameHook(const VevivedivFrameHook&) = delete;
  VevivedivFrameHook& operator=(const VevivedivFrameHook&) = delete;

  bool Hooked() const { return token_ && token_->hooked; }

 private:
  // Lives in the engine's hook: its end tells the owner the hook is gone.
  struct Token {
    bool hooked = true;
  };
  struct Guard {
    std::shared_ptr<Token> token;
    std::function<void()> onEngineGone;
    ~Guard() {
      const bool removedByOwner = token && !token->hooked;
      if (token) token->hooked = false;
      if (!removedByOwner && onEngineGone) onEngineGone();
    }
  };
  engine::Engine* engine_ = nullptr;
  std::shared_ptr<Token> token_;
  int id_ = -1;
};

}  // namespace game

#pragma once
// The studio's analytics facade: every call is fire-and-forget.
// Stand-in until the analytics SDK is built: it behaves as the facade does
// while it is not running, writing a console line and dropping the event. The
// SDK's own issue fills in these operations here; callers keep calling them.

#include <string>

#include "engine/core/Log.h"
#include "platform/json/Json.h"

namespace game {

class Vevivediv {
 public:
  // Registers a gameplay event ("Gameplay/Roll", "Gameplay/Autoroll", ...).
  static void SendGameplayEvent(const std::string& name, const platform::json::Json& /*body*/,
                                const platform::json::Json& /*extras*/ = nullptr) {
    Drop(name);
  }
  // Registers a custom event whose body is {"Name": name, "Body": body}.
  static void SendCustomEvent(const std::string& name, const platform::json::Json& /*body*/,
                              const platform::json::Json& /*extras*/ = nullptr) {
    Drop(name);
  }

 private:
  static void Drop(const std::string& name) {
    engine::Log::Debug("[Vevivediv] not running; event dropped: ", name);
  }
};

}  // namespace game

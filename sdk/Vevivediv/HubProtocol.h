#pragma once
// The JSON hub protocol as the SDK speaks it: every message is a JSON text
// ended by the record separator 0x1E, one WebSocket text frame may carry
// several, and a frame that does not end with the separator is continued by
// the next one. Messages are told apart by "type": 1 invocation, 3
// completion, 6 ping, 7 close.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace game::hub {

inline constexpr char kRecordSeparator = '\x1e';

enum class MessageType { Invocation = 1, Completion = 3, Ping = 6, Close = 7 };

// {"protocol":"json","version":1} + 0x1E: the client's first message.
std::string HandshakeRequest();
// {"type":6} + 0x1E.
std::string PingMessage();
// An invocation that wants no completion (no invocation id):
// {"type":1,"target":..,"arguments":[..]} + 0x1E.
std::string InvocationMessage(std::string_view target,
                              const platform::json::OrderedJson& arguments);

// The server's handshake reply: nothing when it accepts ({}), else why not
// (its "error", a message that is no handshake reply, or unreadable text).
std::optional<std::string> HandshakeRefusal(std::string_view message);

// Cuts the incoming text into whole messages.
class MessageReader {
 public:
  // A peer that sends more than this without a separator is broken.
  static constexpr std::size_t kMaxPendingBytes = 1u << 20;

  void Append(std::string_view text) { pending_.append(text); }
  // The next whole message (without its separator), or nothing yet.
  std::optional<std::string> Next();
  bool Overflowed() const { return pending_.size() > kMaxPendingBytes; }
  void Clear() { pending_.clear(); }

 private:
  std::string pending_;
};

}  // namespace game::hub

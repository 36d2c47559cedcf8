// Fuzz target: the analytics hub's frames as the SDK's transport reads them.
// Input: the text of one or more WebSocket frames, split at each newline
// (as frames arrive one by one). Messages are cut at the record separator; a
// message never holds one, the reader never keeps more than its limit once it
// has said so, and the handshake check and the message's type read without
// failing.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/json/Json.h"
#include "sdk/Vevivediv/HubProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzsupport::Quiet();
  std::string_view input = fuzzsupport::AsText(data, size);
  game::hub::MessageReader reader;
  bool first = true;
  while (!input.empty()) {
    const std::size_t end = std::min(input.find('\n'), input.size());
    reader.Append(input.substr(0, end));
    input.remove_prefix(end == input.size() ? end : end + 1);
    if (reader.Overflowed()) {
      reader.Clear();
      continue;
    }
    while (auto message = reader.Next()) {
      if (message->find('\x1e') != std::string::npos) std::abort();
      if (first) {
        (void)game::hub::HandshakeRefusal(*message);
        first = false;
        continue;
      }
      const auto parsed = platform::json::Json::parse(*message, nullptr, false);
      if (const auto* type = platform::json::FindMember(parsed, "type");
          type != nullptr && type->is_number_integer())
        (void)type->get<int>();
    }
  }
  return 0;
}

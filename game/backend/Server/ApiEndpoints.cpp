/*
 * Builds request addresses by copying the template unchanged and percent-encoding only the
 * identifiers put into it. Format() makes one pass and never rescans what it inserted.
 */
#include "game/backend/Server/ApiEndpoints.h"

#include <vector>

namespace game {

std::string ApiEndpoints::EncodeSegment(std::string_view id) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(id.size());
  for (const char c : id) {
    // Unsigned, so the shift below cannot give a negative index: byte 0xC3 becomes "%C3".
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                       (byte >= '0' && byte <= '9') || byte == '_' || byte == '-' || byte == '~';
    if (plain) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    }
  }
  return out;
}

std::string ApiEndpoints::Format(std::string_view url,
                                 std::initializer_list<std::string_view> ids) {
  const std::vector<std::string_view> args(ids);
  std::string out;
  out.reserve(url.size());
  for (std::size_t i = 0; i < url.size(); ++i) {
    if (url[i] == '{') {
      const std::size_t close = url.find('}', i);
      // Skips "{}", whose empty digit loop would leave index 0 and take the first identifier.
      if (close != std::string_view::npos && close > i + 1) {
        std::size_t index = 0;
        bool digits = true;
        for (std::size_t k = i + 1; k < close; ++k) {
          if (url[k] < '0' || url[k] > '9') {
            digits = false;
            break;
          }
          index = index * 10 + std::size_t(url[k] - '0');
        }
        if (digits && index < args.size()) {
          out += EncodeSegment(args[index]);
          // Stops on the '}'; the loop's ++i then moves past it.
          i = close;
          continue;
        }
      }
    }
    // Reached for a rejected '{' too: only that character is copied, and the scan resumes right
    // after it.
    out.push_back(url[i]);
  }
  return out;
}

std::string ApiEndpoints::Append(std::string_view url, std::string_view id) {
  return std::string(url) + EncodeSegment(id);
}

}  // namespace game

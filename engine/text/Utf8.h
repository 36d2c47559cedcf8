#pragma once
// UTF-8 <-> UTF-32 conversion. Malformed input never fails: each bad byte
// becomes U+FFFD, so text from outside always shows something.

#include <string>
#include <string_view>

namespace engine::text {

std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine::text

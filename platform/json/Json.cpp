/*
 * Compares names without regard to ASCII case and raises the library's own exception for numbers
 * that do not fit.
 */
#include "platform/json/Json.h"

namespace platform::json {

// The exception derives from nlohmann::json::exception, so Parse() turns it into a message.
void ThrowNumberOutOfRange(const std::string& number, const char* type) {
  throw nlohmann::detail::out_of_range::create(
      406, "number " + number + " is out of range of the " + type + " it is read into",
      static_cast<const Json*>(nullptr));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace platform::json

#pragma once
// What analytics is told of the device: a digest of the device id, never the
// id itself. The backend renews a login's token by the device id alone, so
// the id must not sit in analytics stores that others read.

#include <string>

#include "platform/crypto/Crypto.h"

namespace game {

// The hex SHA-256 of the device id under a fixed label; "" for "".
inline std::string AnalyticsDeviceId(const std::string& deviceId) {
  if (deviceId.empty()) return {};
  return platform::crypto::ToHex(platform::crypto::Sha256("analytics-device/" + deviceId));
}

}  // namespace game

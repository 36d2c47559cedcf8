/*
 * Signs a submitted value by joining id, time and value into one message and hashing it with the
 * shared key. SignSubmission returns the timestamp with the signature, since both must be sent
 * together to match.
 */
#include "game/tournaments/Records/TournamentSignature.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "platform/crypto/Crypto.h"

namespace game {

std::string GenerateHmac(std::string_view data, std::string_view key) {
  // The library takes the key first, this function the data first; both are string views, so a
  // swap would still compile.
  return platform::crypto::ToHex(platform::crypto::HmacSha256(key, data));
}

std::string SubmissionMessage(std::string_view tournamentId, int64_t unixSeconds, int64_t value) {
  std::string message(tournamentId);
  message += std::to_string(unixSeconds);
  message += std::to_string(value);
  return message;
}

SubmissionSignature SignSubmission(const engine::Clock& clock, std::string_view tournamentId,
                                   int64_t value, std::string_view signingKey) {
  SubmissionSignature signature;
  // Rounds down, so 12.9 becomes 12, and the stored value is the one signed.
  signature.timestamp = static_cast<int64_t>(std::floor(clock.UtcNow().UnixSeconds()));
  signature.key =
      GenerateHmac(SubmissionMessage(tournamentId, signature.timestamp, value), signingKey);
  return signature;
}

bool IsValidSigningKey(std::string_view key) {
  // The length must be exact, so an empty key is refused here.
  if (key.size() != 32) return false;
  for (const char c : key) {
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit) return false;
  }
  return true;
}

}  // namespace game

#pragma once
// The signature of a tournament submission (a daily score or premium crowns):
// HMAC-SHA256, keyed with the signing key shared with the backend, over the
// tournament id, the Unix seconds and the submitted value written one after
// another in decimal with no separator; sent as 64 lower-case hex digits in
// "key", the same seconds in "timestamp". The tournament id "abc", the
// seconds 12 and the score 25 sign the message "abc1225".
//
// The signing key is a setting (the data folder's settings.json or the
// environment, BackendSettings), never logged. A key shipped inside a client
// can be read out of it, so the signature keeps out casual tampering on the
// wire, not a player who extracts the key.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Clock;
}

namespace game {

// HMAC-SHA256 of `data` under `key` as lower-case hex.
std::string GenerateHmac(std::string_view data, std::string_view key);

// The message a submission signs.
std::string SubmissionMessage(std::string_view tournamentId, int64_t unixSeconds, int64_t value);

// A signed submission: the signature and the seconds it signed.
struct SubmissionSignature {
  std::string key;
  int64_t timestamp = 0;
};

// Signs `value` for `tournamentId` with the clock's UTC time, read once and
// taken as whole Unix seconds.
SubmissionSignature SignSubmission(const engine::Clock& clock, std::string_view tournamentId,
                                   int64_t value, std::string_view signingKey);

// A usable signing key: 32 ASCII letters and digits.
bool IsValidSigningKey(std::string_view key);

}  // namespace game

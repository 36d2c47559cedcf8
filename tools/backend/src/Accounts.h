#pragma once
// Accounts of the local backend: one guest account per device, and the bearer
// tokens it issues. Tokens are kept only as their SHA-256 digests, so the
// backend's data file never holds a usable token.

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Sqlite.h"
#include "tools/backend/src/BackendStore.h"

namespace localbackend {

// The tables of accounts and tokens.
std::vector<std::string> AccountSchema();

// Milliseconds since 1970-01-01 UTC, from the system clock.
int64_t UnixMillisNow();

// How long a token is good for.
inline constexpr int64_t kTokenLifetimeMs = 30LL * 24 * 60 * 60 * 1000;

// A new random token for `accountId`, stored as its digest; the account's
// previous token stops working. "" when it could not be stored.
std::string IssueToken(platform::db::Database& db, const std::string& accountId);

// The account of the request's bearer token; nothing (and a 401 reply whose
// "data" is "Unauthorized Request" written) when the token is missing or unknown.
std::optional<std::string> RequireAccount(BackendStore& store, const httplib::Request& req,
                                          httplib::Response& res);

// A text member of a request body: present, a text, at most `maxLength` bytes.
std::optional<std::string> TextField(const nlohmann::json& body, const char* name,
                                     std::size_t maxLength, bool allowEmpty);

}  // namespace localbackend

#pragma once
// Where the backend is and how the game asks whether it is online. The base
// address comes from the command line (--server-url), else from the data
// folder's settings file, else there is none and the game plays offline. The
// settings file, "settings.json" in the data folder, is optional:
//
//   {"serverUrl": "https://api.example.com",
//    "internetProbeUrls": ["https://www.time.ir/", "https://www.google.com/"],
//    "tournamentSigningKey": "<32 letters and digits>"}
//
// The tournament signing key (shared with the backend, which checks the
// signature of every score submission) may instead come from the environment
// variable GAME_TOURNAMENT_SIGNING_KEY, which wins over the file. It is never
// logged; without a usable key the tournaments submit nothing.
//
// A base address is the scheme and host (and port), nothing after it; plain
// http is accepted only for this machine (loopback), since the bearer token
// travels with every request.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct BackendSettings {
  static constexpr const char* kFileName = "settings.json";

  // "" when none is set.
  std::string serverUrl;
  // The internet probe's addresses, tried in order.
  std::vector<std::string> internetProbeUrls = DefaultInternetProbeUrls();
  // "" when none (or no usable one) is set.
  std::string tournamentSigningKey;

  static constexpr const char* kSigningKeyVariable = "GAME_TOURNAMENT_SIGNING_KEY";

  static std::vector<std::string> DefaultInternetProbeUrls();
  // A base address without trailing slashes; nothing (and `why` set) when the
  // text is not a usable base address.
  static std::optional<std::string> NormalizeServerUrl(std::string_view text,
                                                       std::string* why = nullptr);
  // The settings of the data folder, with `commandLineServerUrl` (when not
  // empty) in place of the file's address. Logs where the address came from,
  // and a clear line for a file or value that cannot be used.
  static BackendSettings Load(const std::filesystem::path& dataDir,
                              const std::string& commandLineServerUrl);
};

}  // namespace game

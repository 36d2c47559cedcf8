#pragma once
// Settings of the analytics services. Keys and secrets come from the build or
// from the data folder's settings file, never from code, and are never logged.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The session recording's project key (40 hexadecimal digits): the CMake
// cache variable GAME_SESSION_RECORDING_KEY, see game/CMakeLists.txt. Never
// logged.
std::string SessionRecordingProjectKey();

// The studio analytics SDK's server and key. The address comes from the
// command line (--analytics-url), else from "analyticsUrl" in the data
// folder's "settings.json", else there is none and the SDK does not start;
// the key from "analyticsSecretKey" there, else from the build (the CMake
// cache variable GAME_VEVIVEDIV_SECRET_KEY). The connectivity probes' five
// addresses may be replaced with "analyticsProbeUrls".
//
//   {"analyticsUrl": "https://analytics.example.com/",
//    "analyticsSecretKey": "...",
//    "analyticsProbeUrls": ["https://a/", "https://b/", "https://c/", "https://d/"]}
//
// The address must be https, or plain http to this machine only, since the
// key travels with the authentication; it always ends with "/".
struct VevivedivSettings {
  std::string baseUrl;
  std::string secretKey;
  // URL1 to URL4 of the session's connectivity probes (URL5 is the game
  // backend's own address).
  std::array<std::string, 4> probeUrls = DefaultProbeUrls();

  static std::array<std::string, 4> DefaultProbeUrls();
  // The address as the SDK takes it (ending with "/"); nothing (and `why`
  // set) when it cannot be used.
  static std::optional<std::string> NormalizeBaseUrl(std::string_view text,
                                                     std::string* why = nullptr);
  static VevivedivSettings Load(const std::filesystem::path& dataDir,
                                const std::string& commandLineUrl);
};

// The build's SDK key (never logged).
std::string VevivedivBuildSecretKey();

}  // namespace game

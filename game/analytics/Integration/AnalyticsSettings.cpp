// Only this file sees the keys set by the build (game/CMakeLists.txt).

#include "game/analytics/Integration/AnalyticsSettings.h"

#include <system_error>

#include "engine/core/Log.h"
#include "platform/fs/AtomicFile.h"
#include "platform/json/Json.h"
#include "sdk/Vevivediv/VevivedivHttpClient.h"

#if !defined(GAME_SESSION_RECORDING_KEY)
#error "GAME_SESSION_RECORDING_KEY is set by game/CMakeLists.txt"
#endif
#if !defined(GAME_VEVIVEDIV_SECRET_KEY)
#error "GAME_VEVIVEDIV_SECRET_KEY is set by game/CMakeLists.txt"
#endif

namespace game {

std::string SessionRecordingProjectKey() {
  return GAME_SESSION_RECORDING_KEY;
}

std::string VevivedivBuildSecretKey() {
  return GAME_VEVIVEDIV_SECRET_KEY;
}

std::array<std::string, 4> VevivedivSettings::DefaultProbeUrls() {
  // A global search site, the national time service, a video site and a
  // board-game community.
  return {"https://www.google.com/", "https://www.time.ir/", "https://www.youtube.com/",
          "https://boardgamegeek.com/"};
}

std::optional<std::string> VevivedivSettings::NormalizeBaseUrl(std::string_view text,
                                                               std::string* why) {
  auto refuse = [&](const char* reason) -> std::optional<std::string> {
    if (why != nullptr) *why = reason;
    return std::nullopt;
  };
  if (!text.starts_with("https://") && !text.starts_with("http://"))
    return refuse("it must start with https:// (or http:// for this machine)");
  // The cast matters where char is signed: without it, bytes from 0x80 up would be negative and be
  // refused as if they were control characters. A query or fragment is refused because the slash
  // added below would land inside it instead of ending the path.
  for (const char c : text) {
    if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '\\' || c == '?' || c == '#')
      return refuse("it holds characters an address cannot have here");
  }
  const std::size_t hostStart = text.find("://") + 3;
  if (hostStart >= text.size() || text[hostStart] == '/') return refuse("it names no host");
  std::string url(text);
  if (url.back() != '/') url += '/';
  if (!IsSecureOrLoopback(url))
    return refuse("plain http is only for this machine; use https:// for another host");
  return url;
}

// Does not fail as a whole: each unusable entry leaves its default in place, and an empty baseUrl
// in the result means offline.
VevivedivSettings VevivedivSettings::Load(const std::filesystem::path& dataDir,
                                          const std::string& commandLineUrl) {
  VevivedivSettings settings;
  settings.secretKey = VevivedivBuildSecretKey();
  std::string fileUrl;
  const std::filesystem::path file = dataDir / "settings.json";
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    auto text = platform::ReadFileBytes(file);
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object, so all the entries below are skipped.
    const platform::json::Json json =
        text ? platform::json::Json::parse(*text, nullptr, false) : platform::json::Json();
    if (json.is_object()) {
      if (const auto* url = platform::json::FindMember(json, "analyticsUrl")) {
        if (url->is_string()) {
          fileUrl = url->get<std::string>();
        } else {
          engine::Log::Warning("Settings: \"analyticsUrl\" is not a text; it is ignored");
        }
      }
      if (const auto* key = platform::json::FindMember(json, "analyticsSecretKey")) {
        if (key->is_string() && !key->get<std::string>().empty()) {
          settings.secretKey = key->get<std::string>();
        } else {
          engine::Log::Warning(
              "Settings: \"analyticsSecretKey\" is not a text; the build's key is used");
        }
      }
      if (const auto* probes = platform::json::FindMember(json, "analyticsProbeUrls")) {
        // All or nothing: one entry that is no text, or a wrong count, keeps all the defaults. The
        // size test also keeps the indexing in range.
        bool ok = probes->is_array() && probes->size() == settings.probeUrls.size();
        for (std::size_t i = 0; ok && i < settings.probeUrls.size(); ++i)
          ok = (*probes)[i].is_string();
        if (ok) {
          for (std::size_t i = 0; i < settings.probeUrls.size(); ++i)
            settings.probeUrls[i] = (*probes)[i].get<std::string>();
        } else {
          engine::Log::Warning(
              "Settings: \"analyticsProbeUrls\" is not a list of four texts; the default "
              "addresses are used");
        }
      }
    }
    // A file that is no JSON object is reported by the backend's settings.
  }
  // The choice is made before the address is checked, so a refused command-line address leads to
  // offline and not back to the file's address.
  const bool fromCommandLine = !commandLineUrl.empty();
  const std::string& chosen = fromCommandLine ? commandLineUrl : fileUrl;
  if (chosen.empty()) {
    engine::Log::Info("No analytics address is set: the studio analytics stay offline");
    return settings;
  }
  std::string why;
  if (auto url = NormalizeBaseUrl(chosen, &why)) {
    settings.baseUrl = *url;
    engine::Log::Info("Analytics: ", settings.baseUrl,
                      fromCommandLine ? " (command line)" : " (settings file)");
  } else {
    engine::Log::Warning("The analytics address \"", platform::net::UrlForLog(chosen),
                         "\" cannot be used (", why, "): the studio analytics stay offline");
  }
  return settings;
}

}  // namespace game

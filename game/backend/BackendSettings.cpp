/*
 * Turns the optional settings file, one environment variable and the command line's address into a
 * BackendSettings value. Load reads the file leniently: a member of the wrong type costs a warning
 * and keeps its default, while the other members still count. The sources are then ranked,
 * environment over file for the signing key and command line over file for the address, and the
 * winner alone is checked, with no return to the loser. An address that fails NormalizeServerUrl
 * leaves serverUrl empty, which means offline play.
 */
#include "game/backend/BackendSettings.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/fs/AtomicFile.h"
#include "platform/json/Json.h"
#include "platform/net/HttpClient.h"

namespace game {
namespace {

// 32 ASCII letters and digits, as the backend expects.
bool IsUsableSigningKey(std::string_view key) {
  // Explicit ranges rather than isalnum, whose answer depends on the locale and which must not be
  // given a negative char.
  return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
         });
}

// The key from the environment, else from the file; the value itself is never logged.
std::string ChooseSigningKey(const std::string& fileKey) {
  const char* variable = std::getenv(BackendSettings::kSigningKeyVariable);
  // A variable that is set but empty counts as unset, so the file's key is used. A non-empty one
  // is taken even when malformed, and the check below then leaves no key at all.
  const bool fromEnvironment = variable != nullptr && *variable != '\0';
  const std::string key = fromEnvironment ? std::string(variable) : fileKey;
  if (key.empty()) {
    engine::Log::Info("No tournament signing key is set: tournament scores are not submitted");
    return {};
  }
  if (!IsUsableSigningKey(key)) {
    engine::Log::Warning("The tournament signing key from ",
                         fromEnvironment ? BackendSettings::kSigningKeyVariable : "settings.json",
                         " is not 32 letters and digits; tournament scores are not submitted");
    return {};
  }
  return key;
}

bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '[' || c == ']' || c == ':';
}

}  // namespace

std::vector<std::string> BackendSettings::DefaultInternetProbeUrls() {
  return {"https://www.time.ir/", "https://www.google.com/", "https://www.bing.com/"};
}

std::optional<std::string> BackendSettings::NormalizeServerUrl(std::string_view text,
                                                               std::string* why) {
  auto refuse = [&](const char* reason) -> std::optional<std::string> {
    if (why != nullptr) *why = reason;
    return std::nullopt;
  };
  std::string_view rest;
  bool https = false;
  if (text.starts_with("https://")) {
    https = true;
    rest = text.substr(8);
  } else if (text.starts_with("http://")) {
    rest = text.substr(7);
  } else {
    return refuse("it must start with https:// (or http:// for this machine)");
  }
  while (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  if (rest.empty()) return refuse("it names no host");
  for (const char c : rest) {
    if (!IsHostCharacter(c)) return refuse("it must be only a scheme, a host and a port");
  }
  // The host, then an optional ":port" ("[::1]:8080" keeps its brackets).
  std::size_t hostEnd = 0;
  if (rest.front() == '[') {
    hostEnd = rest.find(']');
    if (hostEnd == std::string_view::npos) return refuse("its host is not valid");
    ++hostEnd;
  } else {
    // Without a colon find gives npos, the largest value, so the minimum makes the whole rest the
    // host: "api.example.com" gives 15 and an empty port.
    hostEnd = std::min(rest.find(':'), rest.size());
  }
  const std::string_view host = rest.substr(0, hostEnd);
  // The port part keeps its colon: "[::1]:8080" is cut at 5 into "[::1]" and ":8080".
  const std::string_view port = rest.substr(hostEnd);
  if (host.empty() || host.front() == '.' || host.front() == '-' ||
      (host.front() != '[' &&
       (host.find('[') != std::string_view::npos || host.find(']') != std::string_view::npos)))
    return refuse("its host is not valid");
  if (!port.empty() && !platform::net::ParsePort(port))
    return refuse("its port is not a number from 1 to 65535");
  if (!https && !platform::net::IsLoopbackHost(host))
    return refuse("plain http is only for this machine; use https:// for another host");
  const std::size_t schemeLength = https ? 8 : 7;
  return std::string(text.substr(0, schemeLength + rest.size()));
}

BackendSettings BackendSettings::Load(const std::filesystem::path& dataDir,
                                      const std::string& commandLineServerUrl) {
  BackendSettings settings;
  std::string fileServerUrl;
  std::string fileSigningKey;
  const std::filesystem::path file = dataDir / kFileName;
  std::error_code ec;
  // This overload reports through ec instead of throwing, and a failed lookup reads as no file.
  if (std::filesystem::exists(file, ec)) {
    auto text = platform::ReadFileBytes(file);
    platform::json::Json json =
        text ? platform::json::Json::parse(*text, nullptr, false) : platform::json::Json();
    // An unreadable file leaves a null value and malformed text a discarded one, since parse is
    // told not to throw, so this one test catches both as well as a top-level array.
    if (!json.is_object()) {
      engine::Log::Warning("Settings file ", file.string(), " is not a JSON object; it is ignored");
    } else {
      if (auto* url = platform::json::FindMember(json, "serverUrl")) {
        if (url->is_string()) {
          fileServerUrl = url->get<std::string>();
        } else {
          engine::Log::Warning("Settings: \"serverUrl\" is not a text; it is ignored");
        }
      }
      if (auto* key = platform::json::FindMember(json, "tournamentSigningKey")) {
        if (key->is_string()) {
          fileSigningKey = key->get<std::string>();
        } else {
          engine::Log::Warning("Settings: \"tournamentSigningKey\" is not a text; it is ignored");
        }
      }
      if (auto* probes = platform::json::FindMember(json, "internetProbeUrls")) {
        std::vector<std::string> urls;
        // The list is taken whole or not at all: an empty list or a single entry that is not a
        // text keeps the defaults already in settings.
        bool ok = probes->is_array() && !probes->empty();
        if (ok) {
          for (const auto& entry : *probes) {
            if (!entry.is_string()) {
              ok = false;
              break;
            }
            urls.push_back(entry.get<std::string>());
          }
        }
        if (ok) {
          settings.internetProbeUrls = std::move(urls);
        } else {
          engine::Log::Warning(
              "Settings: \"internetProbeUrls\" is not a list of texts; the default addresses "
              "are used");
        }
      }
    }
  }

  // Done outside the file block because the environment can supply a key when there is no file.
  settings.tournamentSigningKey = ChooseSigningKey(fileSigningKey);

  const bool fromCommandLine = !commandLineServerUrl.empty();
  // An unusable command-line address does not fall back to the file's; the game then plays
  // offline.
  const std::string& chosen = fromCommandLine ? commandLineServerUrl : fileServerUrl;
  if (chosen.empty()) {
    engine::Log::Info("No backend address is set: the game plays offline");
    return settings;
  }
  std::string why;
  if (auto url = NormalizeServerUrl(chosen, &why)) {
    settings.serverUrl = *url;
    engine::Log::Info("Backend: ", settings.serverUrl,
                      fromCommandLine ? " (command line)" : " (settings file)");
  } else {
    engine::Log::Warning("The backend address \"", chosen, "\" cannot be used (", why,
                         "): the game plays offline");
  }
  return settings;
}

}  // namespace game

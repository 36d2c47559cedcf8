// local-backend: the game's backend on this machine, for local play.
//   local-backend --port N --data DIR [--host 127.0.0.1] [--content DIR]
//                 [--version-config FILE]
// --content names the folder of content bundles it serves (with their
// catalog.json); --version-config the version check's answer (default:
// version.json in the data folder).
// The key that checks the tournaments' signed submissions comes from the
// environment (GAME_TOURNAMENT_SIGNING_KEY, as the game reads it), never from
// the command line, where other users could read it.

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "tools/backend/src/LocalBackend.h"

namespace {

int Usage(const char* message) {
  std::fprintf(stderr,
               "%s\nusage: local-backend --port N --data DIR [--host ADDRESS] [--content DIR]\n"
               "                     [--version-config FILE]\n",
               message);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  localbackend::BackendOptions options;
  options.dataDir = "local-backend-data";
  options.port = 8080;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--port" && hasValue) {
      char* end = nullptr;
      const long port = std::strtol(argv[++i], &end, 10);
      if (end == nullptr || *end != '\0' || port < 0 || port > 65535) return Usage("bad port");
      options.port = static_cast<int>(port);
    } else if (arg == "--data" && hasValue) {
      options.dataDir = argv[++i];
    } else if (arg == "--host" && hasValue) {
      options.host = argv[++i];
    } else if (arg == "--content" && hasValue) {
      options.contentDir = argv[++i];
    } else if (arg == "--version-config" && hasValue) {
      options.versionFile = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      return Usage("The game's backend for local play.");
    } else {
      return Usage(("unknown argument: " + std::string(arg)).c_str());
    }
  }

  if (const char* key = std::getenv("GAME_TOURNAMENT_SIGNING_KEY"); key != nullptr)
    options.signingKey = key;
  if (options.signingKey.empty())
    std::fprintf(stderr,
                 "local-backend: no GAME_TOURNAMENT_SIGNING_KEY; tournament submissions are "
                 "refused\n");

  // Wait for Ctrl-C or a termination request on this thread; the server runs on its own.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  localbackend::LocalBackend backend(options);
  std::string error;
  if (!backend.Start(&error)) {
    std::fprintf(stderr, "local-backend: %s\n", error.c_str());
    return 1;
  }
  std::printf("local-backend: serving %s (data in %s)\n", backend.BaseUrl().c_str(),
              options.dataDir.string().c_str());
  for (const auto& [name, url] : backend.Listeners())
    std::printf("local-backend: %s at %s\n", name.c_str(), url.c_str());
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stopSignals, &signal);
  backend.Stop();
  std::printf("local-backend: stopped\n");
  return 0;
}

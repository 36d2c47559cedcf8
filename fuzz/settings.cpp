// Fuzz target: the data folder's settings.json.
// Input: the file's bytes. Each reader of the file (the backend's address,
// probes and signing key; the analytics address; the purchase mode) takes it
// as the game's start does; an address that is taken must be one the game
// may use (https, or plain http to this machine only) and normalised again
// to itself.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/analytics/Integration/AnalyticsSettings.h"
#include "game/backend/BackendSettings.h"
#include "platform/store/DesktopPurchaseProvider.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzsupport::Quiet();
  fuzzsupport::ClearScratch();
  const auto& folder = fuzzsupport::ScratchDir();
  std::ofstream(folder / game::BackendSettings::kFileName, std::ios::binary)
      << fuzzsupport::AsText(data, size);

  const game::BackendSettings backend = game::BackendSettings::Load(folder, "");
  if (!backend.serverUrl.empty()) {
    const auto again = game::BackendSettings::NormalizeServerUrl(backend.serverUrl);
    if (!again || *again != backend.serverUrl) std::abort();
  }
  if (backend.internetProbeUrls.empty()) std::abort();
  if (!backend.tournamentSigningKey.empty() && backend.tournamentSigningKey.size() != 32)
    std::abort();

  const game::VevivedivSettings analytics = game::VevivedivSettings::Load(folder, "");
  if (!analytics.baseUrl.empty()) {
    const auto again = game::VevivedivSettings::NormalizeBaseUrl(analytics.baseUrl);
    if (!again || *again != analytics.baseUrl || analytics.baseUrl.back() != '/') std::abort();
  }
  (void)platform::DesktopPurchaseProvider::ModeFromSettings(folder);
  return 0;
}

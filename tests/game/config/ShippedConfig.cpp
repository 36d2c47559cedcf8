/*
 * Locates the configuration folder and loads its assets once per process, from the folder that
 * ShippedConfigDir gives at the first ShippedAssets call.
 */
#include "tests/game/config/ShippedConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace configtest {

std::filesystem::path ShippedConfigDir() {
  if (const char* dir = std::getenv("GAME_ASSET_DIR"); dir != nullptr && *dir != '\0')
    return std::filesystem::path(dir) / "config";
  return std::filesystem::path(GAME_SOURCE_DIR) / "assets" / "config";
}

const game::config::ConfigAssets& ShippedAssets() {
  static const auto loaded = [] {
    auto result = game::config::LoadConfigAssets(ShippedConfigDir());
    return result ? std::make_unique<game::config::ConfigAssets>(std::move(result).value())
                  : nullptr;
  }();
  static const game::config::ConfigAssets empty;
  // Checked on each call, so every test that asks for the assets fails, not just the first; the
  // load is not retried.
  if (!loaded) {
    ADD_FAILURE() << "the shipped configuration does not load";
    return empty;
  }
  return *loaded;
}

}  // namespace configtest

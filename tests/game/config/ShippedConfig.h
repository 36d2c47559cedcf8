#pragma once
// Where the shipped configuration lives, and the shipped assets loaded once
// for the tests that only read them.

#include <filesystem>

#include "game/core/config/ConfigAssets.h"

namespace configtest {

std::filesystem::path ShippedConfigDir();

// Loaded on first use; a failed load fails the calling test and gives empty
// assets.
const game::config::ConfigAssets& ShippedAssets();

}  // namespace configtest

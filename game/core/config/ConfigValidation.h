#pragma once
// Checks between tables that the strict reader cannot see within one file:
// every per-city table has one entry per city of the city map, and tables the
// game indexes by an enumeration or by another table's size are complete.

#include <optional>
#include <string>

#include "game/core/config/ConfigError.h"

namespace game::config {

struct ConfigAssets;

// `configDir` only names the files in the error.
std::optional<ConfigError> ValidateConfigAssets(const ConfigAssets& assets,
                                                const std::string& configDir);

}  // namespace game::config

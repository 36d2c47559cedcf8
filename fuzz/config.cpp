// Fuzz target: the configuration reader with its validation.
// Input: the name of a configuration file without ".json" on the first line
// ("heistDataSO"), its text after it. The text is read strictly as that
// asset; when it reads, it takes the shipped asset's place and the whole
// configuration is checked table against table.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "fuzz/FuzzSupport.h"
#include "game/core/config/ConfigAssets.h"
#include "game/core/config/ConfigValidation.h"
#include "game/core/config/StrictReader.h"

namespace {

using game::config::ConfigAssets;

const ConfigAssets& Shipped() {
  static const ConfigAssets shipped = [] {
    auto loaded = game::config::LoadConfigAssets(fuzzsupport::AssetDir() / "config");
    if (!loaded) std::abort();  // the shipped configuration must load
    return std::move(loaded).value();
  }();
  return shipped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzsupport::Quiet();
  static ConfigAssets assets = Shipped();
  // Named, not bound: lambdas capture them.
  const auto split = fuzzsupport::SplitFirstLine(fuzzsupport::AsText(data, size));
  const std::string_view name = split.first;
  const std::string_view text = split.second;
  game::config::VisitConfigAssets(assets, [&](std::string_view field, auto& asset) {
    if (field != name) return;
    using Asset = std::decay_t<decltype(asset)>;
    auto read = game::config::ParseConfigAsset<Asset>(text, std::string(field) + ".json");
    if (!read) {
      if (read.error().message.empty()) std::abort();  // a failure always says why
      return;
    }
    asset = std::move(read).value();
    if (auto error = game::config::ValidateConfigAssets(assets, "config");
        error && error->message.empty())
      std::abort();
    // The next input starts from the shipped configuration again.
    game::config::VisitConfigAssets(Shipped(), [&](std::string_view shippedField, const auto& own) {
      if constexpr (std::is_same_v<std::decay_t<decltype(own)>, Asset>)
        if (shippedField == field) asset = own;
    });
  });
  return 0;
}

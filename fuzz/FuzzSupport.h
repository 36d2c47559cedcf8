#pragma once
// What the fuzz targets share: quiet logging, a scratch folder of the process,
// the shipped assets, and the input split into a first line and the rest.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>

namespace fuzzsupport {

// Turns logging off (a fuzzer runs millions of inputs, most of them broken).
void Quiet();

// A folder of this process for the files a target writes, removed at exit.
const std::filesystem::path& ScratchDir();
// Removes everything in the scratch folder.
void ClearScratch();

// The shipped assets: GAME_ASSET_DIR when set, else the source tree's.
std::filesystem::path AssetDir();

inline std::string_view AsText(const uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The first line (without its newline) and everything after it.
std::pair<std::string_view, std::string_view> SplitFirstLine(std::string_view input);

}  // namespace fuzzsupport

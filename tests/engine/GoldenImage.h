#pragma once
// Golden-image checks: an image is compared with <folder>/<name>.png (folder
// relative to the source tree) within a per-channel tolerance and a budget of
// differing pixels. The image drawn is always written to
// <build>/golden-out/<name>.png for inspection; GAME_UPDATE_GOLDENS=1 rewrites
// the golden file instead of comparing (look at every rewritten PNG before
// committing it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/image/Image.h"

namespace testsupport {

inline ::testing::AssertionResult MatchesGolden(const engine::RgbaImage& image,
                                                const std::string& folder, const std::string& name,
                                                int channelTolerance, int maxDifferingPixels) {
  namespace fs = std::filesystem;
  const fs::path golden = fs::path(GAME_SOURCE_DIR) / folder / (name + ".png");
  const fs::path outDir = fs::path(GAME_BINARY_DIR) / "golden-out";
  fs::create_directories(outDir);
  engine::SavePng(image, (outDir / (name + ".png")).string());
  const char* update = std::getenv("GAME_UPDATE_GOLDENS");
  if (update && std::string(update) == "1") {
    fs::create_directories(golden.parent_path());
    if (!engine::SavePng(image, golden.string()))
      return ::testing::AssertionFailure() << "cannot write golden image " << golden;
    return ::testing::AssertionSuccess() << "golden rewritten";
  }
  auto expected = engine::LoadImageFile(golden.string());
  if (!expected)
    return ::testing::AssertionFailure()
           << "no golden image " << golden << " (run with GAME_UPDATE_GOLDENS=1 and inspect it)";
  engine::ImageDiff diff = engine::CompareImages(image, *expected, channelTolerance);
  if (diff.differingPixels <= maxDifferingPixels) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << name << ": " << diff.differingPixels << " pixels differ by more than "
         << channelTolerance << " (largest difference " << diff.maxChannelDelta << "), allowed "
         << maxDifferingPixels << "; see " << (outDir / (name + ".png"));
}

}  // namespace testsupport

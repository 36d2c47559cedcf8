#pragma once
// Golden-image checks: an image is compared with tests/engine/ui/golden/<name>.png
// within a per-channel tolerance and a budget of differing pixels. The image
// drawn is always written to <build>/golden-out/<name>.png for inspection;
// UPDATE_GOLDEN=1 rewrites the golden file instead of comparing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"

namespace testsupport {

inline ::testing::AssertionResult MatchesGolden(const engine::RgbaImage& image,
                                                const std::string& name, int channelTolerance,
                                                int maxDifferingPixels) {
  namespace fs = std::filesystem;
  const fs::path golden = fs::path(GAME_SOURCE_DIR) / "tests/engine/ui/golden" / (name + ".png");
  const fs::path outDir = fs::path(GAME_BINARY_DIR) / "golden-out";
  fs::create_directories(outDir);
  engine::SavePng(image, (outDir / (name + ".png")).string());
  const char* update = std::getenv("UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    engine::SavePng(image, golden.string());
    return ::testing::AssertionSuccess() << "golden rewritten";
  }
  auto expected = engine::LoadImageFile(golden.string());
  if (!expected)
    return ::testing::AssertionFailure()
           << "no golden image " << golden << " (run with UPDATE_GOLDEN=1 and inspect it)";
  engine::ImageDiff diff = engine::CompareImages(image, *expected, channelTolerance);
  if (diff.differingPixels <= maxDifferingPixels) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << name << ": " << diff.differingPixels << " pixels differ by more than "
         << channelTolerance << " (largest difference " << diff.maxChannelDelta << "), allowed "
         << maxDifferingPixels << "; see " << (outDir / (name + ".png"));
}

}  // namespace testsupport

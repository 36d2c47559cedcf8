#include "engine/app/AssetDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/anim/AnimationTimings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/text/TextEngine.h"

using namespace engine;

namespace {

// Restores GAME_ASSET_DIR as it was, whatever the test set it to.
class AssetVariableGuard {
 public:
  AssetVariableGuard() {
    if (const char* v = std::getenv("GAME_ASSET_DIR")) saved_ = v;
  }
  ~AssetVariableGuard() {
    if (saved_) {
      setenv("GAME_ASSET_DIR", saved_->c_str(), 1);
    } else {
      unsetenv("GAME_ASSET_DIR");
    }
  }

 private:
  std::optional<std::string> saved_;
};

}  // namespace

TEST(AssetDirectory, TheVariableWinsOverTheBuildFolderAndEveryDefaultFollowsIt) {
  AssetVariableGuard guard;
  unsetenv("GAME_ASSET_DIR");
  EXPECT_EQ(AssetDirectory(), GAME_ASSET_DIR);
  setenv("GAME_ASSET_DIR", "", 1);
  EXPECT_EQ(AssetDirectory(), GAME_ASSET_DIR);  // empty counts as unset

  setenv("GAME_ASSET_DIR", "/elsewhere/assets", 1);
  EXPECT_EQ(AssetDirectory(), "/elsewhere/assets");
  EXPECT_EQ(text::DefaultFontDirectory(), "/elsewhere/assets/fonts");
  EXPECT_EQ(audio::AudioSystem::DefaultSoundDirectory(), "/elsewhere/assets/sounds");
  EXPECT_EQ(anim::AnimationTimings::DefaultPath(), "/elsewhere/assets/animation/timings.json");
}

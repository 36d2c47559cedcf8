/*
 * Checks that GAME_ASSET_DIR overrides the asset folder set at build time and that the font, sound
 * and timing defaults are built on it. The directory is worked out again on each call, so caching
 * the first answer would fail the test.
 */
#include "engine/app/AssetDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/anim/AnimationTimings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/text/TextEngine.h"
#include "tests/support/ScopedEnv.h"

using namespace engine;

TEST(AssetDirectory, TheVariableWinsOverTheBuildFolderAndEveryDefaultFollowsIt) {
  // GAME_ASSET_DIR is put back as it was, whatever the test sets it to.
  testsupport::ScopedEnv guard("GAME_ASSET_DIR", nullptr);
  EXPECT_EQ(AssetDirectory(), GAME_ASSET_DIR);
  setenv("GAME_ASSET_DIR", "", 1);
  EXPECT_EQ(AssetDirectory(), GAME_ASSET_DIR);  // empty counts as unset

  setenv("GAME_ASSET_DIR", "/elsewhere/assets", 1);
  EXPECT_EQ(AssetDirectory(), "/elsewhere/assets");
  EXPECT_EQ(text::DefaultFontDirectory(), "/elsewhere/assets/fonts");
  EXPECT_EQ(audio::AudioSystem::DefaultSoundDirectory(), "/elsewhere/assets/sounds");
  EXPECT_EQ(anim::AnimationTimings::DefaultPath(), "/elsewhere/assets/animation/timings.json");
}

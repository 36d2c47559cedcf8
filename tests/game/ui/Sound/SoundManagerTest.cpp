/*
 * Runs SoundManager against an audio system that makes no noise and checks which effect channel
 * holds which clip, whether it plays, and what is logged. SetUp prepares the preferences, the data
 * manager, the clip table and some WAV files of known length; each test then calls Start itself,
 * so it can first change the table or the stored mute. Clips are named by enum value, so an
 * expected "sfx/effect8" also tells the number of the sound type. Simulated time moves only
 * through Frame and RunFor, so effects requested one after another overlap.
 */
#include "game/ui/Sound/SoundManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Registry.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/config/SFXDataSO.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

using game::MusicType;
using game::SoundManager;
using game::SoundType;

// A sound service over a silent audio system with three effect channels and
// the shipped clip names (placeholder tones of known length).
class SoundManagerTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Registry::Set<platform::PlayerPrefs>(&prefs);
    data = engine().CreateGameObject("DataManager")->AddComponent<game::DataManager>();
    // The number in a clip's name is its index in the table, which lets the tests work out an
    // expected name from the enum value alone.
    for (std::size_t i = 0; i < game::config::SFXDataSO::kMusicTypeCount; ++i)
      sfx.Music.push_back("music/track" + std::to_string(i));
    for (std::size_t i = 0; i < game::config::SFXDataSO::kSoundTypeCount; ++i)
      sfx.sfxClip.push_back("sfx/effect" + std::to_string(i));
    // Clips of known lengths; the rest are the audio system's short tones.
    const std::pair<SoundType, double> lengths[] = {
        {SoundType::Heist_Win, 2.0},           {SoundType::Heist_Ring, 2.0},
        {SoundType::Heist_Money, 2.0},         {SoundType::Board_Shield, 1.5},
        {SoundType::Shutdown_Successful, 1.0}, {SoundType::Board_Tiles, 0.5},
        {SoundType::Dice_Reward, 0.5}};
    for (const auto& [type, seconds] : lengths) WriteClip(type, seconds);
  }
  // Writes silence as a WAV file where the audio system will look for the clip: 0.5 seconds at
  // 8000 samples a second is 4000 zero samples. The clip name holds a folder ("sfx/..."), so that
  // folder is created first. The temporary stream closes at the end of its statement, so the file
  // is complete before anything loads it.
  void WriteClip(SoundType type, double seconds) {
    constexpr int kRate = 8000;
    const std::vector<int16_t> samples(std::size_t(seconds * kRate), 0);
    const auto bytes = engine::audio::AudioClip::EncodeWav(samples, kRate);
    const auto path = sounds.path() / (sfx.sfxClip[std::size_t(type)] + ".wav");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // The order matters: the manager keeps a raw pointer to the audio system, so it goes first, and
  // the audio system was built on the engine, so it goes before the fixture's own tear-down. The
  // manager is null if a test ends before Start.
  void TearDown() override {
    if (manager) engine().DestroyImmediate(&manager->gameObject());
    audio.reset();
    EngineFixture::TearDown();
  }

  void Start(int channels = 3) {
    engine::audio::AudioOptions options;
    options.silent = true;
    options.effectChannels = channels;
    options.soundDirectory = sounds.path().string();
    audio = std::make_unique<engine::audio::AudioSystem>(engine(), options);
    engine::GameObject* object = engine().CreateGameObject("SoundManager");
    // The object stays inactive while the component is added and its two pointers are set, so the
    // manager first becomes active with both in place. The frame at the end lets its start-up work
    // run before the test goes on.
    object->SetActive(false);
    manager = object->AddComponent<SoundManager>();
    manager->audio = audio.get();
    manager->sfxData = &sfx;
    object->SetActive(true);
    Frame();
  }

  engine::audio::AudioSource& Channel(int i) { return audio->effect(i); }
  // Asks the loaded clip for its length, so waits in the tests follow the file that is really
  // played.
  double Length(SoundType type) {
    return audio->LoadClip(sfx.sfxClip[std::size_t(type)])->length();
  }
  // A free channel has no clip to ask for a name, so it gives an empty string.
  std::string ClipOn(int i) {
    return Channel(i).hasClip() ? Channel(i).clip()->name() : std::string();
  }

  testsupport::TempDir sounds{"sounds"};
  platform::PlayerPrefs prefs;
  game::config::SFXDataSO sfx;
  // The data manager and the sound manager belong to their game objects; only the audio system is
  // owned here.
  game::DataManager* data = nullptr;
  std::unique_ptr<engine::audio::AudioSystem> audio;
  SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, StartsTheMainMusicAndRegistersAsTheSoundService) {
  Start();
  EXPECT_EQ(&game::ISoundManager::Current(), manager);
  EXPECT_TRUE(audio->music().isPlaying());
  EXPECT_EQ(audio->music().clip()->name(), "music/track0");
}

TEST_F(SoundManagerTest, WithEveryChannelBusyEffectsTakeTheChannelsInTurnAndWrap) {
  Start(3);
  // Three effects fill the free channels in order.
  manager->PlayAudioClip(SoundType::Heist_Win);
  manager->PlayAudioClip(SoundType::Heist_Ring);
  manager->PlayAudioClip(SoundType::Heist_Money);
  EXPECT_EQ(ClipOn(0), "sfx/effect8");
  EXPECT_EQ(ClipOn(1), "sfx/effect4");
  EXPECT_EQ(ClipOn(2), "sfx/effect3");
  // Then each cuts off the next channel: 0, 1, 2 and 0 again.
  const SoundType more[] = {SoundType::Board_Tiles, SoundType::Dice_Reward, SoundType::Jail_Exit,
                            SoundType::Board_Shield};
  // No time passes between the calls, so no clip can end and free a channel. The fourth effect
  // wraps round to channel 0, which leaves the cursor at 1.
  const int expected[] = {0, 1, 2, 0};
  for (int i = 0; i < 4; ++i) {
    manager->PlayAudioClip(more[i]);
    EXPECT_EQ(ClipOn(expected[i]), "sfx/effect" + std::to_string(int(more[i]))) << i;
  }
  EXPECT_EQ(manager->replacedIndex, 1);
}

TEST_F(SoundManagerTest, AChannelIsFreedWhenItsClipHasPlayedOut) {
  Start(1);
  manager->PlayAudioClip(SoundType::Dice_Reward);
  ASSERT_TRUE(Channel(0).isPlaying());
  RunFor(Length(SoundType::Dice_Reward) + 0.1);
  EXPECT_FALSE(Channel(0).hasClip());
  // Free again: the next effect takes it without moving the cursor.
  manager->PlayAudioClip(SoundType::Board_Tiles);
  EXPECT_EQ(ClipOn(0), "sfx/effect25");
  EXPECT_EQ(manager->replacedIndex, 0);
}

TEST_F(SoundManagerTest, MuteSilencesMusicAndDisablesChannelsAndUnmuteRestartsTheMainMusic) {
  Start();
  manager->ToggleGameSounds(true);
  EXPECT_EQ(data->GetGameSoundIsMute(), 1);
  EXPECT_FALSE(audio->music().isPlaying());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Channel(i).enabled());
  manager->PlayAudioClip(SoundType::Heist_Win);
  // A music request made while muted is dropped, not kept for later: the source still holds the
  // main track, and unmuting starts that one again.
  manager->PlayMusic(MusicType::Heist_Scene);
  Frame();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Channel(i).isPlaying());
  EXPECT_FALSE(audio->music().isPlaying());
  EXPECT_EQ(audio->music().clip()->name(), "music/track0");

  manager->ToggleGameSounds(false);
  EXPECT_EQ(data->GetGameSoundIsMute(), 0);
  EXPECT_TRUE(audio->music().isPlaying());
  EXPECT_EQ(audio->music().clip()->name(), "music/track0");
  manager->PlayAudioClip(SoundType::Heist_Win);
  EXPECT_TRUE(Channel(0).isPlaying());
}

TEST_F(SoundManagerTest, AStoredMuteHoldsFromTheStart) {
  // The mute is stored before Start because the manager takes it up as it starts.
  data->SetGameSoundIsMute(1);
  Start();
  EXPECT_FALSE(audio->music().isPlaying());
  manager->PlayAudioClip(SoundType::Heist_Win);
  EXPECT_FALSE(Channel(0).isPlaying());
}

TEST_F(SoundManagerTest, ValuesBeyondTheConfigurationWarnAtStartAndWhenPlayed) {
  // Three entries leave the values 0 to 2, so Heist_Money, whose value is 3, falls just past the
  // end. The tables must be cut before Start, as the first warnings come from the start-up check.
  sfx.sfxClip.resize(3);
  sfx.sfxClip[1] = "";
  sfx.Music.resize(1);
  Start();
  EXPECT_TRUE(LogContains("No audio clip assigned for Heist_Money"));
  EXPECT_TRUE(LogContains("No audio clip assigned for CommunityChest_ChestUnlock"));
  EXPECT_TRUE(LogContains("No audio clip assigned for Heist_Loading"));
  EXPECT_FALSE(LogContains("No audio clip assigned for Heist_Silver"));

  manager->PlayAudioClip(SoundType::Heist_Money);
  EXPECT_TRUE(LogContains("Sound type not found."));
  manager->PlayAudioClip(SoundType::General_CollectBtn);
  EXPECT_TRUE(LogContains("Audio clip is null."));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Channel(i).hasClip());
  manager->PlayMusic(MusicType::Heist_Scene);
  EXPECT_TRUE(LogContains("Music Heist_Scene not found in musicSounds dictionary."));
}

TEST_F(SoundManagerTest, AChannelReusedDuringAFadePlaysAtFullVolumeAndKeepsItsOwnCleanUp) {
  Start(1);
  manager->PlayAudioClip(SoundType::Heist_Win);
  manager->FadeAudioClip(SoundType::Heist_Win, 1.0f);
  RunFor(0.5);
  // Half way through a one-second fade the volume is near 0.5; the margin leaves room for the
  // frame step.
  ASSERT_LT(Channel(0).volume(), 0.6f);
  ASSERT_GT(Channel(0).volume(), 0.4f);
  // Every channel is busy: the new effect cuts the fading one off.
  manager->PlayAudioClip(SoundType::Board_Shield);
  EXPECT_EQ(ClipOn(0), "sfx/effect24");
  EXPECT_FLOAT_EQ(Channel(0).volume(), 1.0f);
  RunFor(0.3);
  // The old fade had 0.5 seconds left when it was cut off, so if it still ran, it would have
  // lowered the volume by now.
  EXPECT_FLOAT_EQ(Channel(0).volume(), 1.0f);
  // The earlier effect's clean-up is gone with it: the new one plays its whole length.
  RunFor(Length(SoundType::Board_Shield) - 0.4);
  // 0.3 + 1.1 = 1.4 of the new clip's 1.5 seconds have passed, well beyond the moment the old fade
  // would have ended. The next 0.2 seconds take it past its own end.
  EXPECT_TRUE(Channel(0).isPlaying());
  RunFor(0.2);
  EXPECT_FALSE(Channel(0).hasClip());
}

TEST_F(SoundManagerTest, APausedEffectKeepsItsChannelAndResumesWhereItWas) {
  Start(3);
  manager->PlayAudioClip(SoundType::Shutdown_Successful);
  manager->PlayAudioClip(SoundType::Board_Tiles);
  RunFor(0.1);
  manager->PauseAudioClip(SoundType::Shutdown_Successful);
  // The wait that follows is 1.0 + 0.5 seconds, longer than what was left of the paused clip, so a
  // clean-up that went on counting during the pause would have emptied the channel.
  const double at = Channel(0).time();
  EXPECT_TRUE(Channel(0).isPaused());
  RunFor(Length(SoundType::Shutdown_Successful) + Length(SoundType::Board_Tiles));
  // The paused clip still holds its channel; the other effect ended as usual.
  EXPECT_EQ(ClipOn(0), "sfx/effect11");
  EXPECT_DOUBLE_EQ(Channel(0).time(), at);
  EXPECT_FALSE(Channel(1).hasClip());
  manager->UnPauseAudioClip(SoundType::Shutdown_Successful);
  EXPECT_TRUE(Channel(0).isPlaying());
  RunFor(Length(SoundType::Shutdown_Successful) - at + 0.1);
  EXPECT_FALSE(Channel(0).hasClip());
}

TEST_F(SoundManagerTest, PausingOrResumingWhatDoesNotPlayOnlyWarns) {
  Start();
  manager->PlayAudioClip(SoundType::Board_Tiles);
  manager->PauseAudioClip(SoundType::Heist_Win);
  EXPECT_TRUE(LogContains("No playing audio clip found for the given sound type."));
  // Board_Tiles is playing but not paused, so there is nothing to resume, and the call must leave
  // it running.
  manager->UnPauseAudioClip(SoundType::Board_Tiles);
  EXPECT_TRUE(LogContains("No paused audio clip found for the given sound type."));
  EXPECT_TRUE(Channel(0).isPlaying());
}

TEST_F(SoundManagerTest, ADelayedEffectSoundsAfterItsDelay) {
  Start(1);
  // No channel is taken during the delay: at 0.4 seconds it is still empty, at 0.55 the effect has
  // begun.
  manager->PlayAudioClip(SoundType::Dice_Reward, 0.5f);
  RunFor(0.4);
  EXPECT_FALSE(Channel(0).hasClip());
  RunFor(0.15);
  EXPECT_EQ(ClipOn(0), "sfx/effect16");
  EXPECT_TRUE(Channel(0).isPlaying());
}

TEST_F(SoundManagerTest, ASecondSoundManagerStaysSilent) {
  Start();
  // The second manager gets no audio system or clip table, unlike the one from Start. The first
  // stays the registered service, and a direct call on the second takes no channel.
  auto* second = engine().CreateGameObject("Second")->AddComponent<SoundManager>();
  Frame();
  EXPECT_EQ(&game::ISoundManager::Current(), manager);
  second->PlayAudioClip(SoundType::Heist_Win);
  EXPECT_FALSE(Channel(0).hasClip());
}

}  // namespace

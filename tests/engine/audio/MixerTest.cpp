/*
 * Checks the mixing function on hand-made channels, then a mixer opened on SDL's disk driver. The
 * helpers turn sample lists into bytes and back, so the expected mixes can be written as plain
 * numbers. Mixing also changes the channels it is given, moving their positions and ending
 * finished sounds, and the tests check that state along with the output.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

using namespace engine::audio;

namespace {

// The samples are copied in the machine's byte order, which matches the AUDIO_S16SYS format used
// for mixing. Channels point at the sound, so it must outlive them.
MixSound Sound(const std::vector<int16_t>& samples) {
  MixSound s;
  s.bytes.resize(samples.size() * 2);
  std::memcpy(s.bytes.data(), samples.data(), s.bytes.size());
  return s;
}

std::vector<int16_t> Mix(std::vector<MixChannel>& channels, int samples) {
  // The filler value shows up in the result wherever mixing fails to overwrite the buffer with
  // silence.
  std::vector<int16_t> out(static_cast<size_t>(samples), 12345);  // overwritten
  MixChannels(channels, reinterpret_cast<Uint8*>(out.data()), samples * 2, AUDIO_S16SYS, 0);
  return out;
}

}  // namespace

TEST(MixerTest, ChannelsAddIntoSilenceAtTheirVolumeUntilTheirSoundEnds) {
  const MixSound three = Sound({1000, 2000, 3000});
  const MixSound empty;
  struct Case {
    const char* name;
    MixChannel channel;
    std::vector<int16_t> mixed;
    bool stillPlaying;
    size_t position;
  };
  // A channel lists its sound, position, extra plays (-1 for endless), paused flag and volume.
  // Positions are in bytes: 4 is the third sample, so only 3000 is left. In the endless case 7
  // samples take 14 bytes from a 6-byte sound, which is two full passes and 2 bytes, hence
  // position 2.
  const std::vector<Case> cases = {
      {"once: the rest of the buffer is silence",
       {&three, 0, 0, false, SDL_MIX_MAXVOLUME},
       {1000, 2000, 3000, 0, 0, 0, 0},
       false,
       0},
      {"once, from where it was",
       {&three, 4, 0, false, SDL_MIX_MAXVOLUME},
       {3000, 0, 0, 0, 0, 0, 0},
       false,
       0},
      {"for ever: it wraps round",
       {&three, 0, -1, false, SDL_MIX_MAXVOLUME},
       {1000, 2000, 3000, 1000, 2000, 3000, 1000},
       true,
       2},
      {"one more play, then it ends",
       {&three, 0, 1, false, SDL_MIX_MAXVOLUME},
       {1000, 2000, 3000, 1000, 2000, 3000, 0},
       false,
       0},
      {"half volume",
       {&three, 0, 0, false, SDL_MIX_MAXVOLUME / 2},
       {500, 1000, 1500, 0, 0, 0, 0},
       false,
       0},
      {"paused: nothing, and it stays where it was",
       {&three, 2, 0, true, SDL_MIX_MAXVOLUME},
       {0, 0, 0, 0, 0, 0, 0},
       true,
       2},
      {"an empty sound ends at once, even looping",
       {&empty, 0, -1, false, SDL_MIX_MAXVOLUME},
       {0, 0, 0, 0, 0, 0, 0},
       false,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second channel is default-made and must add nothing to the mix.
    std::vector<MixChannel> channels = {c.channel, MixChannel{}};
    EXPECT_EQ(Mix(channels, 7), c.mixed);
    // A paused channel still counts as playing; one whose sound has ended does not, and its
    // position returns to 0.
    EXPECT_EQ(channels[0].playing(), c.stillPlaying);
    EXPECT_EQ(channels[0].position, c.position);
    EXPECT_EQ(channels[0].volume, c.channel.volume) << "the channel's volume outlives its sound";
  }
}

TEST(MixerTest, ChannelsAddUpAndClipAtTheSampleRange) {
  const MixSound loud = Sound({30000, -30000, 100});
  std::vector<MixChannel> channels = {{&loud, 0, 0, false, SDL_MIX_MAXVOLUME},
                                      {&loud, 0, 0, false, SDL_MIX_MAXVOLUME}};
  // The sums 60000 and -60000 are clamped to the 16-bit limits and do not wrap, 100 twice gives
  // 200, and the fourth sample lies past the end of both sounds.
  EXPECT_EQ(Mix(channels, 4), (std::vector<int16_t>{32767, -32768, 200, 0}));
}

TEST(MixerTest, ClipsAreConvertedToTheDevicesFormatAndJunkIsRefused) {
  testsupport::TempDir dir("mixer-out");
  const std::string out = (dir.path() / "mix.raw").string();
  testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  testsupport::ScopedEnv file("SDL_DISKAUDIOFILE", out.c_str());
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  {
    std::string error;
    // The mixer lives in this inner scope so that it is gone before SDL's audio is shut down
    // below.
    auto mixer = Mixer::Open(3, &error);
    ASSERT_TRUE(mixer) << error;
    // A second of mono 22.05 kHz becomes a second of the device's 44.1 kHz
    // stereo 16-bit sound: whole frames, four times the bytes.
    const std::vector<int16_t> samples(22050, 4000);
    auto sound = mixer->Decode(AudioClip::EncodeWav(samples, 22050), &error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->bytes.size() % 4, 0u);
    // That is 176400 bytes; the margin of 64 allows the resampler 16 frames more or less.
    EXPECT_NEAR(double(sound->bytes.size()), 44100.0 * 4, 64);
    int16_t first = 0;
    // Byte 1000 is the start of frame 250, away from the resampler's edge at the beginning, and 40
    // is one percent of the level.
    std::memcpy(&first, sound->bytes.data() + 1000, 2);
    EXPECT_NEAR(first, 4000, 40);

    // Emptied first, so a message found afterwards comes from this refusal.
    error.clear();
    EXPECT_FALSE(mixer->Decode({'R', 'I', 'F', 'F', 1, 2, 3}, &error));
    EXPECT_FALSE(error.empty());
    // Channels outside the set are ignored.
    mixer->Play(3, *sound, true);
    mixer->Play(-1, *sound, true);
    mixer->SetVolume(7, 10);
    mixer->Pause(9, true);
    mixer->Halt(-1);
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

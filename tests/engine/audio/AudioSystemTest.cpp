/*
 * Checks how clips are found, generated and encoded, how channels keep time, and that sound
 * reaches a device. The fixture's audio system is silent, so its channels follow the engine's
 * clock and a test moves playback by running frames. The clip tests work on bytes alone, without
 * an engine. The last test opens a real mixer on a file-writing driver, lets wall time pass, and
 * counts loud samples in the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "platform/fs/AtomicFile.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace engine::audio;

namespace {

class AudioSystemTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The options ask for a silent system with four effect channels.
    audio = std::make_unique<AudioSystem>(engine(), AudioOptions{true, 4, ""});
  }
  void TearDown() override {
    // The audio system was built on the engine, so it goes before the base class tears the engine
    // down.
    audio.reset();
    EngineFixture::TearDown();
  }
  double Now() { return engine().clock().unscaledTime(); }
  std::unique_ptr<AudioSystem> audio;
};

}  // namespace

TEST_F(AudioSystemTest, ClipsComeFromFilesOrStableGeneratedTonesAndNamesCannotEscape) {
  EXPECT_TRUE(audio->silent());
  EXPECT_EQ(audio->effectCount(), 4);
  AudioClipPtr pop = audio->LoadClip("sfx/General_OpenPop");
  ASSERT_TRUE(pop);
  EXPECT_NEAR(pop->length(), 0.18, 1e-3);                  // the shipped file
  EXPECT_EQ(audio->LoadClip("sfx/General_OpenPop"), pop);  // cached

  AudioClipPtr heist = audio->LoadClip("sfx/Heist_Win");  // no file: a generated tone
  ASSERT_TRUE(heist);
  EXPECT_GE(heist->length(), 0.15);
  EXPECT_LT(heist->length(), 0.6);
  // A second system has its own cache, so an equal length shows that the tone follows from the
  // clip's name and not from chance or shared state.
  AudioSystem other(engine(), AudioOptions{true, 1, ""});
  EXPECT_DOUBLE_EQ(other.LoadClip("sfx/Heist_Win")->length(), heist->length());
  EXPECT_DOUBLE_EQ(audio->LoadClip("music/Main_Scene")->length(), 2.0);

  for (const char* bad : {"../../../etc/passwd", "/etc/passwd", "sfx/a b", "sfx//x"}) {
    // Clearing the log each time ties the refusal message to this name. A refused name still
    // yields a clip, so a caller gets something to play and not null.
    log_->Clear();
    AudioClipPtr clip = audio->LoadClip(bad);
    ASSERT_TRUE(clip) << bad;
    EXPECT_TRUE(LogContains("refused clip name")) << bad;
  }
}

TEST_F(AudioSystemTest, ASilentChannelKnowsWhenItsClipEnds) {
  AudioSource& channel = audio->effect(0);
  channel.SetClip(AudioClip::Tone("beep", 440, 0.5));
  Frame();
  const double start = Now();
  channel.Play();
  EXPECT_TRUE(channel.isPlaying());
  ASSERT_TRUE(RunUntil([&] { return !channel.isPlaying(); }, 5));
  // The end is noticed on a frame, so it may come up to one frame away from 0.5, while the
  // channel's own time stops at exactly the clip's length.
  EXPECT_NEAR(Now() - start, 0.5, 1.0 / 60 + 1e-9);
  EXPECT_DOUBLE_EQ(channel.time(), 0.5);
  EXPECT_TRUE(channel.hasClip());  // the clip stays until taken away
}

TEST_F(AudioSystemTest, PauseResumeStopDisableAndLoop) {
  AudioSource& channel = audio->effect(1);
  channel.SetClip(AudioClip::Tone("long", 300, 1.0));
  channel.Play();
  RunFor(0.25);
  channel.Pause();
  EXPECT_FALSE(channel.isPlaying());
  EXPECT_TRUE(channel.isPaused());
  RunFor(2);
  // The two paused seconds do not count: 0.25 played before the pause plus 0.5 after it gives
  // 0.75, still inside the one-second clip.
  EXPECT_NEAR(channel.time(), 0.25, 0.02);
  channel.UnPause();
  RunFor(0.5);
  EXPECT_TRUE(channel.isPlaying());
  EXPECT_NEAR(channel.time(), 0.75, 0.02);
  channel.Stop();
  EXPECT_FALSE(channel.isPlaying());
  // Unlike a pause, a stop rewinds to the start.
  EXPECT_EQ(channel.time(), 0);

  channel.Play();
  channel.SetEnabled(false);  // a disabled channel stops and plays nothing
  EXPECT_FALSE(channel.isPlaying());
  channel.Play();
  EXPECT_FALSE(channel.isPlaying());
  channel.SetEnabled(true);
  channel.Play();
  EXPECT_TRUE(channel.isPlaying());

  AudioSource& music = audio->music();
  music.SetClip(audio->LoadClip("music/Main_Scene"));
  music.SetLoop(true);
  // Volume is capped at 1, so 3 reads back as 1.
  music.SetVolume(3);
  EXPECT_EQ(music.volume(), 1);
  music.Play();
  // Five seconds over a two-second clip is two and a half passes, so the looping channel is still
  // playing and its time has wrapped to below 2.
  RunFor(5);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_LT(music.time(), 2.0);
  audio->SetMuted(true);
  EXPECT_TRUE(audio->muted());
  EXPECT_TRUE(music.isPlaying());  // muting silences, it does not stop
}

TEST(AudioClipTest, WavBytesRoundTripAndBrokenFilesAreRefused) {
  // 22050 samples at 44100 a second last half a second.
  std::vector<int16_t> samples(22050, 1000);
  auto clip = AudioClip::FromWavBytes("half", AudioClip::EncodeWav(samples, 44100));
  ASSERT_TRUE(clip);
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
  // A header cut short and a missing file both give null, not an empty clip.
  EXPECT_FALSE(AudioClip::FromWavBytes("junk", {'R', 'I', 'F', 'F', 1, 2, 3}));
  EXPECT_FALSE(AudioClip::LoadWav("/nonexistent/file.wav"));
}

TEST(AudioClipTest, AToneIsAWavOfItsLengthWhenItsBytesAreAskedFor) {
  struct Case {
    double hz, seconds;
    int rate;
  };
  for (const Case c : {Case{440, 0.5, 22050}, Case{220, 6.0, 11025}, Case{880, 0.15, 44100}}) {
    SCOPED_TRACE(c.seconds);
    auto tone = AudioClip::Tone("t", c.hz, c.seconds, c.rate);
    EXPECT_NEAR(tone->length(), c.seconds, 1e-9);
    // The bytes read back as a WAV of the same length, the same each time asked
    // and the same for the same tone made again.
    auto back = AudioClip::FromWavBytes("back", tone->wavBytes());
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->length(), tone->length(), 1e-9);
    // Comparing addresses shows that the bytes are kept after the first request and not built
    // anew.
    EXPECT_EQ(&tone->wavBytes(), &tone->wavBytes());
    EXPECT_EQ(AudioClip::Tone("t", c.hz, c.seconds, c.rate)->wavBytes(), tone->wavBytes());
    // Not silence: the samples after the header swing.
    const std::vector<uint8_t>& bytes = tone->wavBytes();
    // The header is 44 bytes. The check fails only if every byte after it is zero.
    EXPECT_NE(std::count(bytes.begin() + 44, bytes.end(), uint8_t(0)),
              std::ptrdiff_t(bytes.size() - 44));
  }
}

TEST_F(AudioSystemTest, TheMixerPlaysClipsToTheDeviceWhetherStartedBeforeOrAfterItOpens) {
  // SDL's disk driver stands for the speakers: it writes the mix to a file.
  // The device opens when asked about, or else after the first frame: a clip
  // started before then starts on the device when it opens.
  for (const bool askFirst : {true, false}) {
    SCOPED_TRACE(askFirst ? "asked about at once" : "opened after the first frame");
    testsupport::TempDir dir("audio-out");
    const std::string out = (dir.path() / "mix.raw").string();
    // SDL reads these variables when its audio starts, so both are set before the mixer is made.
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    testsupport::ScopedEnv file("SDL_DISKAUDIOFILE", out.c_str());
    {
      // The inner scope destroys the mixer, and so closes its device, before the file is read
      // back.
      AudioSystem mixer(engine(), AudioOptions{false, 2, ""});
      if (askFirst) {
        ASSERT_FALSE(mixer.silent()) << "the mixer did not open the disk device";
      }
      AudioSource& channel = mixer.effect(0);
      channel.SetClip(AudioClip::Tone("beep", 440, 0.5));
      channel.Play();
      EXPECT_TRUE(channel.isPlaying());
      if (!askFirst) {
        engine().Frame(1.0 / 60);
        engine().Frame(1.0 / 60);
        ASSERT_FALSE(mixer.silent()) << "the device did not open after the first frame";
        EXPECT_TRUE(channel.isPlaying());
      }
      // The device pulls the mix in real time.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    auto bytes = platform::ReadFileBytes(out);
    ASSERT_TRUE(bytes) << "nothing was written to the device";
    int loud = 0;
    // The file holds raw 16-bit samples. The loop bound drops an odd last byte, and memcpy avoids
    // reading an int16_t through a byte pointer. Samples within 1000 of zero count as quiet.
    for (std::size_t i = 0; i + 1 < bytes->size(); i += 2) {
      int16_t sample;
      std::memcpy(&sample, bytes->data() + i, 2);
      loud += sample > 1000 || sample < -1000;
    }
    EXPECT_GT(loud, 1000) << "the tone did not reach the device (" << bytes->size() << " bytes)";
  }
}

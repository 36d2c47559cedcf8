#pragma once
// Sound through the engine's mixer on SDL's audio: a fixed pool of effect
// channels and one music channel (no channel is made at run time), master
// volume and mute, and clips by name. Headless, or when no sound device
// opens, it runs a silent device: channels still know what plays and for how
// long. The device opens after the first frame, so a start does not wait for
// it; what plays before then starts on the device when it opens.
//
//   audio::AudioSystem audio(engine, {.silent = true, .effectChannels = 6});
//   audio.music().SetClip(audio.LoadClip("music/Main_Scene"));
//   audio.music().SetLoop(true);
//   audio.music().Play();
//   audio.SetMuted(true);
//
// LoadClip("sfx/Heist_Win") reads <sound folder>/sfx/Heist_Win.wav, or makes a
// placeholder tone (a length derived from the name) when there is no file.
// Names are relative paths of letters, digits, '_', '-', '.' and '/'; anything
// else (absolute paths, "..") is refused and gets the placeholder.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {
class Engine;
}

namespace engine::audio {

class Mixer;
struct MixSound;

struct AudioOptions {
  bool silent = false;
  int effectChannels = 8;
  std::string soundDirectory;  // empty: the shipped assets/sounds
};

class AudioSystem {
 public:
  AudioSystem(Engine& engine, AudioOptions options = {});
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static std::string DefaultSoundDirectory();

  // True when no sound device is open (headless, or none could be opened).
  // A device still due opens first.
  bool silent();

  AudioSource& music() { return *music_; }
  AudioSource& effect(int index);
  int effectCount() const { return static_cast<int>(effects_.size()); }

  AudioClipPtr LoadClip(const std::string& name);

  float masterVolume() const { return master_; }
  void SetMasterVolume(float volume);
  bool muted() const { return muted_; }
  void SetMuted(bool muted);

 private:
  friend class AudioSource;
  void Tick();
  void ApplyVolume(const AudioSource& source);
  void MixPlay(AudioSource& source);
  void MixPause(const AudioSource& source, bool pause);
  void MixStop(const AudioSource& source);
  // The clip decoded for the device (once per clip); null (logged) when it cannot be.
  const MixSound* SoundFor(const AudioClipPtr& clip);
  void OpenDevice();
  // Opens the device when its open is still due (once the first frame is
  // drawn): what plays meanwhile starts on it.
  void OpenDueDevice();

  Engine& engine_;
  AudioOptions options_;
  bool silent_ = true;
  bool audioInitialised_ = false;
  int hook_ = 0;
  bool deviceDue_ = false;  // the device is still to be opened
  int ticks_ = 0;
  std::unique_ptr<AudioSource> music_;
  std::vector<std::unique_ptr<AudioSource>> effects_;
  std::map<std::string, AudioClipPtr> clips_;
  std::map<const AudioClip*, std::pair<AudioClipPtr, std::unique_ptr<MixSound>>> sounds_;
  std::unique_ptr<Mixer> mixer_;  // the open device; null while silent
  float master_ = 1;
  bool muted_ = false;
};

}  // namespace engine::audio

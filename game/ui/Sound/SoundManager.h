#pragma once
// The game's one audio service: the music channel, a fixed pool of effect
// channels and the tables that turn SoundType and MusicType values into clips
// of the sound configuration (SFXDataSO, a list of clip files). A free effect
// channel is taken first, else the channels in turn; each channel has its own
// clean-up (which frees it when its clip has played out and waits while the
// clip is paused) and its own fade, both stopped when the channel is reused.
// The mute switch is the preference "gameSoundIsMute": muted, the music stops
// and the effect channels are disabled.
//
// The first one that wakes registers as the sound service (ISoundManager);
// a later one stays silent and unregistered.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Features/Ui/ISoundManager.h"

namespace engine::audio {
class AudioSource;
class AudioSystem;
}  // namespace engine::audio

namespace game {

namespace config {
struct SFXDataSO;
}

class SoundManager : public engine::Component, public ISoundManager {
 public:
  SoundManager();
  ~SoundManager() override;

  // The registered sound service, if it is a SoundManager.
  static SoundManager* instance();

  // Set before the start; none: the engine's audio system (or a silent one of
  // its own) and the player state store's sound configuration.
  engine::audio::AudioSystem* audio = nullptr;
  const config::SFXDataSO* sfxData = nullptr;

  // Filled at the start.
  engine::audio::AudioSource* mainMusicSource = nullptr;
  std::vector<engine::audio::AudioSource*> sfxSource;
  // Clip names by value ("" for a configured empty entry).
  std::map<SoundType, std::string> audioClips;
  std::map<MusicType, std::string> musicSounds;
  // The next channel cut off when every channel is busy.
  int replacedIndex = 0;

  using ISoundManager::PlayAudioClip;
  void PlayAudioClip(SoundType soundType) override;
  void PlayAudioClip(SoundType soundType, float delay) override;
  void PlayMusic(MusicType musicType) override;
  void PauseAudioClip(SoundType soundType) override;
  void UnPauseAudioClip(SoundType soundType) override;
  void FadeAudioClip(SoundType soundType, float fadeLength) override;
  void ToggleGameSounds(bool mute) override;

  // The channel an effect plays on now (-1: none).
  int ChannelPlaying(SoundType soundType) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  struct ChannelRoutines {
    engine::RoutineHandle clearAudioSource;
    engine::RoutineHandle fade;
  };

  // Takes the channels and fills the tables once (also when a feature plays
  // before this component's start).
  bool Ready();
  engine::audio::AudioClipPtr ClipOf(SoundType soundType) const;
  int TakeChannel();
  // The first channel holding the effect's clip, playing or paused as asked (-1: none).
  int FindChannel(SoundType soundType, bool playing, bool paused) const;
  engine::Routine PlayAfter(SoundType soundType, float delay);
  engine::Routine ClearAudioSourceAfterClip(engine::audio::AudioSource* audioSource);
  engine::Routine FadeSoundIE(engine::audio::AudioSource* audioSource, float fadeLength);

  std::unique_ptr<engine::audio::AudioSystem> ownAudio_;
  std::vector<ChannelRoutines> channels_;
  bool registered_ = false;
  bool ready_ = false;
};

}  // namespace game

#pragma once
// One playback channel of the audio system (an effect channel or the music
// channel): give it a clip, play, pause, resume, stop, enable or disable it,
// set its volume. It knows what it plays and for how long whether or not a
// sound device is open, so flows can wait for a clip's end:
//
//   auto& channel = audio.effect(0);
//   channel.SetClip(audio.LoadClip("sfx/Dice_Rolling"));
//   channel.Play();
//   co_await WaitWhile([&] { return channel.isPlaying(); });
//
// Time runs in real (unscaled) seconds, advanced once per frame. A disabled
// channel stops and plays nothing until enabled again.

#include "engine/audio/AudioClip.h"

namespace engine::audio {

class AudioSystem;

class AudioSource {
 public:
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // Stops what played and holds the new clip (null: none).
  void SetClip(AudioClipPtr clip);
  const AudioClipPtr& clip() const { return clip_; }
  bool hasClip() const { return static_cast<bool>(clip_); }

  // From the start of the clip (nothing without a clip or while disabled).
  void Play();
  void Pause();
  void UnPause();
  void Stop();

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return playing_ && paused_; }
  double time() const { return time_; }

  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  int channel() const { return channel_; }

 private:
  friend class AudioSystem;
  AudioSource(AudioSystem& system, int channel) : system_(system), channel_(channel) {}
  void Advance(double dt);

  AudioSystem& system_;
  int channel_;
  AudioClipPtr clip_;
  bool playing_ = false;
  bool paused_ = false;
  bool loop_ = false;
  bool enabled_ = true;
  float volume_ = 1;
  double time_ = 0;
};

}  // namespace engine::audio

/*
 * Tracks what one channel plays with its own flags and time_, and passes plays, pauses, stops and
 * volumes on to AudioSystem, which reaches the device. playing_ stays true during a pause, so Stop
 * halts a paused sound too. Advance works out a clip's end from its length, without asking the
 * mixer.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine::audio {

void AudioSource::SetClip(AudioClipPtr clip) {
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::Play() {
  if (!clip_ || !enabled_) return;
  time_ = 0;
  playing_ = true;
  paused_ = false;
  system_.MixPlay(*this);
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  system_.MixPause(*this, true);
}

void AudioSource::UnPause() {
  if (!playing_ || !paused_ || !enabled_) return;
  paused_ = false;
  system_.MixPause(*this, false);
}

void AudioSource::Stop() {
  if (playing_) system_.MixStop(*this);
  playing_ = false;
  paused_ = false;
  time_ = 0;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  system_.ApplyVolume(*this);
}

void AudioSource::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  if (!enabled) Stop();
  enabled_ = enabled;
}

void AudioSource::Advance(double dt) {
  if (!playing_ || paused_ || !clip_) return;
  time_ += dt;
  const double length = clip_->length();
  // The tolerance absorbs rounding: ten steps of 0.1 sum to just under 1.
  if (time_ < length - 1e-9) return;
  // Without the length check, an empty looping clip would never leave the while below.
  if (loop_ && length > 0) {
    while (time_ >= length) time_ -= length;
    return;
  }
  // The clip has played out; the mixer channel ends by itself.
  time_ = length;
  playing_ = false;
}

}  // namespace engine::audio

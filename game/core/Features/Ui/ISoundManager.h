#pragma once
// The sound effects and the music channel. Every operation does nothing by default.

#include "game/core/GamePlay/Management/MusicType.h"
#include "game/core/GamePlay/Management/SoundType.h"

namespace game {

class ISoundManager {
 public:
  virtual ~ISoundManager() = default;
  virtual void PlayAudioClip(SoundType /*soundType*/) {}
  // The same effect after `delay` seconds.
  virtual void PlayAudioClip(SoundType /*soundType*/, float /*delay*/) {}
  // Switches the music channel to a track.
  virtual void PlayMusic(MusicType /*musicType*/) {}
  // Pauses (and resumes) the channel that plays an effect, with its clean-up.
  virtual void PauseAudioClip(SoundType /*soundType*/) {}
  virtual void UnPauseAudioClip(SoundType /*soundType*/) {}
  // Fades a playing effect out over `fadeLength` seconds.
  virtual void FadeAudioClip(SoundType /*soundType*/, float /*fadeLength*/) {}
  // The player's mute switch: stores it and silences (or restores) music and effects.
  virtual void ToggleGameSounds(bool /*mute*/) {}

  // The sound service registered in the engine registry, else silence.
  static ISoundManager& Current();
};

}  // namespace game

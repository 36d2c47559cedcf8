#pragma once
// The sound effects and the music channel. Every operation does nothing by default.

#include "game/core/GamePlay/Management/MusicType.h"
#include "game/core/GamePlay/Management/SoundType.h"

namespace game {

class ISoundManager {
 public:
  virtual ~ISoundManager() = default;
  virtual void PlayAudioClip(SoundType /*soundType*/) {}
  // Switches the music channel to a track.
  virtual void PlayMusic(MusicType /*musicType*/) {}
  // Mutes (or restores) the music and the effects; the caller has stored the flag.
  virtual void ToggleGameSounds(bool /*isMute*/) {}

  // The sound service registered in the engine registry, else silence.
  static ISoundManager& Current();
};

}  // namespace game

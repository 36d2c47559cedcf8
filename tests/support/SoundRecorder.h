#pragma once
// A sound service for tests: it records the clips and the music asked for, and
// tells a fixture's call log of each when it is given one. Install() registers
// it as the game's sound service until it goes; the service itself is out of
// line, so a fixture holding a recorder does not reach the sound interface.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "game/core/GamePlay/Management/MusicType.h"
#include "game/core/GamePlay/Management/SoundType.h"

namespace testsupport {

struct SoundRecorder {
  SoundRecorder();
  ~SoundRecorder();
  SoundRecorder(const SoundRecorder&) = delete;
  SoundRecorder& operator=(const SoundRecorder&) = delete;

  std::vector<game::SoundType> played;
  std::vector<game::MusicType> music;
  std::function<void(game::SoundType)> onClip;
  std::function<void(game::MusicType)> onMusic;

  // Registers this recorder in the engine registry as the sound service.
  void Install();

  void PlayAudioClip(game::SoundType soundType) {
    played.push_back(soundType);
    if (onClip) onClip(soundType);
  }
  void PlayMusic(game::MusicType musicType) {
    music.push_back(musicType);
    if (onMusic) onMusic(musicType);
  }
  int Count(game::SoundType soundType) const {
    return int(std::count(played.begin(), played.end(), soundType));
  }

 private:
  class Service;
  std::unique_ptr<Service> service_;
};

}  // namespace testsupport

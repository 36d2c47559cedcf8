#pragma once
// A sound service for tests: it records the clips and the music asked for, and
// tells a fixture's call log of each when it is given one.

#include <algorithm>
#include <functional>
#include <vector>

#include "game/core/Features/Ui/ISoundManager.h"

namespace testsupport {

struct SoundRecorder : game::ISoundManager {
  std::vector<game::SoundType> played;
  std::vector<game::MusicType> music;
  std::function<void(game::SoundType)> onClip;
  std::function<void(game::MusicType)> onMusic;

  using game::ISoundManager::PlayAudioClip;

  void PlayAudioClip(game::SoundType soundType) override {
    played.push_back(soundType);
    if (onClip) onClip(soundType);
  }
  void PlayMusic(game::MusicType musicType) override {
    music.push_back(musicType);
    if (onMusic) onMusic(musicType);
  }
  int Count(game::SoundType soundType) const {
    return int(std::count(played.begin(), played.end(), soundType));
  }
};

}  // namespace testsupport

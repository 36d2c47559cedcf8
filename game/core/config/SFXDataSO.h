#pragma once
// The sound clips, by clip name: one music clip per MusicType value and one effect per SoundType
// value, in value order.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct SFXDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "SFXDataSO";

  std::vector<std::string> Music;
  std::vector<std::string> sfxClip;

  static constexpr std::size_t kMusicTypeCount = 9;
  static constexpr std::size_t kSoundTypeCount = 87;
};

void ReadFields(ObjectReader& r, SFXDataSO& v);

}  // namespace game::config

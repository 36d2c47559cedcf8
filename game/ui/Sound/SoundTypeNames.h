#pragma once
// The names of the sound and music values, for warnings (a value outside the
// enumeration shows as its number).

#include <cstddef>
#include <string>

#include "game/core/GamePlay/Management/MusicType.h"
#include "game/core/GamePlay/Management/SoundType.h"

namespace game {

inline constexpr std::size_t kSoundTypeCount = 87;
inline constexpr std::size_t kMusicTypeCount = 9;

std::string SoundTypeName(SoundType type);
std::string MusicTypeName(MusicType type);

}  // namespace game

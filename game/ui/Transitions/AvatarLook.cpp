#include "game/ui/Transitions/AvatarLook.h"

#include <cstdint>

namespace game {

engine::Color AvatarColor(const std::string& spriteKey) {
  if (spriteKey.empty()) return {158, 158, 158, 255};
  // FNV-1a: the same key gives the same colour in every run.
  uint32_t h = 2166136261u;
  for (unsigned char c : spriteKey) h = (h ^ c) * 16777619u;
  return {uint8_t(64 + h % 160), uint8_t(64 + (h >> 8) % 160), uint8_t(64 + (h >> 16) % 160), 255};
}

}  // namespace game

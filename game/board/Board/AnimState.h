#pragma once
// A named animation state holder for the board's figures (tiles, dice, pawn):
// which state was played last and how often. The drawing reads it; flows that
// wait for an animation wait the time they are given, not for the artwork.

#include <string>
#include <utility>

namespace game {

struct AnimState {
  std::string state;
  int plays = 0;

  void Play(std::string name) {
    state = std::move(name);
    ++plays;
  }
};

}  // namespace game

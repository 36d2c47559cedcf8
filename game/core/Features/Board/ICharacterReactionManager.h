#pragma once
// The decorative figures of the board shown now, as the raids and the
// tutorial make them cheer. Every operation does nothing by default.

namespace game {

class ICharacterReactionManager {
 public:
  virtual ~ICharacterReactionManager() = default;
  // Every figure claps or jumps a moment later (no analytics event).
  virtual void DoReaction() {}
};

}  // namespace game

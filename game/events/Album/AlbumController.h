#pragma once
// The sticker album.
// Stand-in until the album feature is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"

namespace game {

class AlbumController : public engine::Component {
 public:
  enum class AlbumState { Disabled = 0, Active = 1, Finished = 2 };

  // Applies the old-install fixes, checks rewards and hooks the panels.
  virtual void Initialize() {}
  // Sets IsAlbumActive in the album document (old-install repair).
  virtual void SetActiveStateForOldUsers(bool /*state*/) {}
  // The album in play: Disabled while none is active.
  virtual AlbumState CurrentAlbumState() const { return AlbumState::Disabled; }
};

}  // namespace game

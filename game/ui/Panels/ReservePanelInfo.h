#pragma once
// One entry of the popup queue: the panel to show, what to run when its turn
// comes, the scene it may be shown in, whether to try the queue at once even
// with panels open, and whether the queue opens the panel itself (when not,
// OnActivate must open it with its isOpenAsReserve flag set).

#include <cstdint>
#include <functional>
#include <utility>

#include "game/core/GamePlay/Management/SceneType.h"

namespace game {

class BasePanel;

struct ReservePanelInfo {
  ReservePanelInfo(BasePanel* panel, std::function<void()> onActivate, SceneType scene,
                   bool activeNow, bool autoOpen)
      : Panel(panel),
        OnActivate(std::move(onActivate)),
        Scene(scene),
        ActiveNow(activeNow),
        AutoOpen(autoOpen) {}

  BasePanel* Panel;
  std::function<void()> OnActivate;  // may be empty
  SceneType Scene;
  bool ActiveNow;
  bool AutoOpen;
  // Set by the queue: tells apart entries of one panel queued several times.
  uint64_t Sequence = 0;
};

}  // namespace game

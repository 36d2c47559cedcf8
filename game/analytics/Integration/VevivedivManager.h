#pragma once
// The analytics start-up component, kept for the whole process; it may be
// absent.
// Stand-in until the analytics integration is built: it offers what the
// gameplay hub reads and does nothing with it. The integration's own issue
// fills it in here; callers keep using it as it is.

#include "engine/core/Registry.h"
#include "engine/scene/Component.h"
#include "game/core/Features/AnalyticsFeatures.h"

namespace game {

class VevivedivManager : public engine::Component, public IVevivedivManager {
 protected:
  void Awake() override { engine::Registry::Set<IVevivedivManager>(this); }
  void OnDestroy() override { engine::Registry::ClearIf<IVevivedivManager>(this); }
};

}  // namespace game

#pragma once
// The analytics start-up component, kept for the whole process; it may be
// absent.
// Stand-in until the analytics integration is built: it offers what the
// gameplay hub reads and does nothing with it. The integration's own issue
// fills it in here; callers keep using it as it is.

#include "engine/core/Registry.h"
#include "engine/scene/Component.h"

namespace game {

class VevivedivManager : public engine::Component {
 public:
  // The frame-rate measurement windows.
  struct FrameRateDataGatherer {
    bool IsInBoardOfCity2 = false;
    bool IsInBuildOfCity1 = false;
  };

  // The live instance, or nothing.
  static VevivedivManager* Instance() { return engine::Registry::Get<VevivedivManager>(); }

  FrameRateDataGatherer frameRateDataGatherer;

 protected:
  void Awake() override { engine::Registry::Set<VevivedivManager>(this); }
  void OnDestroy() override { engine::Registry::ClearIf(this); }
};

}  // namespace game

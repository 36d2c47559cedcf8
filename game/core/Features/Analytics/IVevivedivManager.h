#pragma once
// The analytics session manager. Every operation does nothing by default.

#include <string>

namespace game {

// The analytics session manager: one per process.
class IVevivedivManager {
 public:
  struct FrameRateDataGatherer {
    bool IsInBoardOfCity2 = false;
    bool IsInBuildOfCity1 = false;
  };

  virtual ~IVevivedivManager() = default;
  FrameRateDataGatherer frameRateDataGatherer;

  // The analytics user id ("Vevivediv_VevivedivUserId"); empty when none is stored.
  virtual std::string GetUserId() { return ""; }

  // The live manager, or nothing.
  static IVevivedivManager* Instance();
};

}  // namespace game

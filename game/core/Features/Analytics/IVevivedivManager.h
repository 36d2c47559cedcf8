#pragma once
// The analytics session manager. Every operation does nothing by default.

#include <functional>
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
  // Runs `send` as soon as the studio SDK takes events (at once when it does
  // now): for reports that must reach it although they are made while it is
  // still starting. Kept in memory for this process only.
  virtual void WhenSdkAccepts(std::function<void()> send) {
    if (send) send();
  }

  // The live manager, or nothing.
  static IVevivedivManager* Instance();
  // WhenSdkAccepts of the live manager; at once when there is none.
  static void SendWhenSdkAccepts(std::function<void()> send);
};

}  // namespace game

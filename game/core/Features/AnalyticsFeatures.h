#pragma once
// What the hub and the other features use of the analytics integration: the
// player snapshots, the SDK's session manager and the outside services.

#include <string>

namespace game {

class IVevivedivScript {
 public:
  virtual ~IVevivedivScript() = default;
  // Sends the player snapshot under a name that says where it was taken.
  virtual void SendPlayerSnapshot(const std::string& /*where*/) {}
};

// The analytics session manager: one per process.
class IVevivedivManager {
 public:
  struct FrameRateDataGatherer {
    bool IsInBoardOfCity2 = false;
    bool IsInBuildOfCity1 = false;
  };

  virtual ~IVevivedivManager() = default;
  FrameRateDataGatherer frameRateDataGatherer;

  // The live manager, or nothing.
  static IVevivedivManager* Instance();
};

class IOutsideAnalytics {
 public:
  enum class ResourceFlow { Source, Sink };

  virtual ~IOutsideAnalytics() = default;
  // Resource and design events of the game-analytics service.
  virtual void NewResourceEvent(ResourceFlow flow, const std::string& currency, double amount,
                                const std::string& itemType, const std::string& itemId) = 0;
  virtual void NewDesignEvent(const std::string& eventName) = 0;
  // The session-recording service: its user id and the recording's dashboard link.
  virtual void SetSessionRecordingUserId(const std::string& userId) = 0;
  virtual std::string SessionRecordingUrl() = 0;
  virtual std::string DeviceUniqueIdentifier() = 0;

  // The services registered in the engine registry, else a stand-in that
  // logs each event it cannot send.
  static IOutsideAnalytics& Current();
};

}  // namespace game

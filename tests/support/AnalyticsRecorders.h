#pragma once
// What the game tells the analytics services, for fixtures whose tests read
// the records: the records are plain data, and the stand-ins for the services
// that write into them are built out of line, so a test that only reads the
// records includes none of the services' interfaces.
//
//   testsupport::OutsideEvents outside;
//   auto services = testsupport::RecordOutsideEvents(outside);  // registered
//   ... play ...
//   EXPECT_EQ(outside.designs.back(), "Jail:Success");

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {
enum class AnalyticsResourceFlow : int32_t;
class IOutsideAnalytics;
class IVevivedivScript;
}  // namespace game

namespace testsupport {

// The game-analytics service's resource and design events, as sent, and the
// player's ids as the services were given them.
struct OutsideEvents {
  struct Resource {
    game::AnalyticsResourceFlow flow;
    std::string currency;
    double amount;
    std::string itemType, itemId;
  };
  std::vector<Resource> resources;
  std::vector<std::string> designs;
  std::vector<std::string> gameAnalyticsIds;
  std::vector<std::string> appAnalyticsIds;
  // The last ask for the app-analytics instance id, waiting for its answer.
  std::function<void(std::optional<std::string> instanceId, const std::string& failure)>
      pendingInstanceId;
  // The resource events of `itemId`.
  int Count(const std::string& itemId) const;
};

// Outside services that write into `events`, registered in the engine
// registry; the entry must be cleared (the engine fixtures' reset) before the
// handle goes.
std::shared_ptr<game::IOutsideAnalytics> RecordOutsideEvents(OutsideEvents& events);

// The player snapshots sent, by name.
struct SentSnapshots {
  std::vector<std::string> sent;
};

// A player-snapshot sender that writes into `snapshots`, for the hub's slot.
std::shared_ptr<game::IVevivedivScript> RecordSnapshots(SentSnapshots& snapshots);

}  // namespace testsupport

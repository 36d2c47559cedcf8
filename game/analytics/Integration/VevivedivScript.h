#pragma once
// The game's side of the studio analytics for the player's state: a snapshot
// of the player's resources and progress at a named moment, and the report of
// a completed purchase. Both build their body from the live values at the
// moment of the call and hand it to the facade, which numbers and sends it or
// drops it while the SDK is not running. Neither waits or throws.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/Features/AnalyticsFeatures.h"
#include "sdk/Vevivediv/VevivedivMap.h"

namespace game {

class DataManager;

class VevivedivScript : public engine::Component, public IVevivedivScript {
 public:
  static constexpr const char* kStore = "Myket";
  static constexpr const char* kCurrency = "Toman";

  // SNAPSHOT "Player/" + `where` with the ten values in their fixed order.
  void SendPlayerSnapshot(const std::string& where) override;
  // BUSINESS `pkgName`, "Toman/{price}", always reported as a success.
  void SendBusinessEvent(const std::string& pkgName, int32_t price, uint64_t cashReward,
                         int32_t diceReward, bool succeed,
                         std::optional<std::vector<std::string>> albums,
                         std::optional<std::vector<VevivedivMap>> liveops) override;

  // The snapshot body as it would be sent now.
  static VevivedivMap SnapshotBody(DataManager& data);
  // The purchase report's body.
  static VevivedivMap PurchaseBody(uint64_t cashReward, int32_t diceReward,
                                   const std::optional<std::vector<std::string>>& albums,
                                   const std::optional<std::vector<VevivedivMap>>& liveops);
};

}  // namespace game

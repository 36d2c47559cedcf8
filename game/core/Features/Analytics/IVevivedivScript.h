#pragma once
// The player snapshots and purchase reports. Every operation does nothing by default.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/Vevivediv/VevivedivMap.h"

namespace game {

class IVevivedivScript {
 public:
  virtual ~IVevivedivScript() = default;
  // Sends the player snapshot "Player/" + `where`.
  virtual void SendPlayerSnapshot(const std::string& /*where*/) {}
  // Reports a completed purchase (price in toman) with what it granted.
  virtual void SendBusinessEvent(const std::string& /*pkgName*/, int32_t /*price*/,
                                 uint64_t /*cashReward*/, int32_t /*diceReward*/, bool /*succeed*/,
                                 std::optional<std::vector<std::string>> /*albums*/,
                                 std::optional<std::vector<VevivedivMap>> /*liveops*/) {}
};

}  // namespace game

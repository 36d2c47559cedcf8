#pragma once
// The reports of a bought offer that grants dice: the resource and business
// events of the game-analytics service, the revenue of the attribution and
// app-analytics services, and the studio's business event.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/Vevivediv/VevivedivMap.h"

namespace game {

struct OfferDicePurchase {
  std::string itemId;  // also the studio's package name
  int32_t price = 0;   // toman
  int32_t dice = 0;
  std::string cartType;  // what opened the offer
  std::optional<std::vector<VevivedivMap>> liveOps;
};

void SendOfferDicePurchaseReports(const OfferDicePurchase& purchase);

// The current city's name for analytics texts (its level when unnamed).
std::string OfferCityName();

}  // namespace game

#pragma once
// The "OnlineOffer" document: the online offers kept for this player. The same
// records (and keys) are the "data" of the special-offers reply.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "platform/json/Json.h"

namespace game {

struct OnlineOfferCashReward {
  // Number (1 to 6) of the current city's shop cash pack the amount comes from.
  int storeIndex = 0;
  // Share of that pack's cash (1.0 = the whole pack).
  float multiplier = 0.0f;

  bool operator==(const OnlineOfferCashReward&) const = default;
};

struct OnlineOfferPowerUpReward {
  int type = 0;      // a PowerUpType value
  int duration = 0;  // minutes

  bool operator==(const OnlineOfferPowerUpReward&) const = default;
};

// Any member may be missing (none).
struct OnlineOfferReward {
  std::optional<OnlineOfferCashReward> cash;
  int dice = 0;  // 0 means none
  std::optional<std::vector<OnlineOfferPowerUpReward>> powerUps;
  // Album pack types counted from 1 (1 is AlbumType Basic).
  std::optional<std::vector<int>> albumPacks;

  bool operator==(const OnlineOfferReward&) const = default;
};

struct OnlineOfferItemData {
  // Player segment: "F0M0", or "F1"/"F2" followed by "M1"/"M2".
  std::string userType;
  std::string sku;
  OnlineOfferReward rewards;
  int price = 0;     // in the store's currency unit
  int time = 0;      // lifetime in minutes
  int limit = 0;     // how many times the pack may be bought
  int discount = 0;  // carried along; nothing reads it
  int theme = 0;     // counted from 1
  // The last four are set when the offer is kept.
  engine::DateTime startTime;
  engine::DateTime finishTime;
  int purchaseCount = 0;
  int index = 0;

  bool operator==(const OnlineOfferItemData&) const = default;
};

struct OnlineOfferJsonData {
  std::vector<OnlineOfferItemData> specialOffers;

  bool operator==(const OnlineOfferJsonData&) const = default;
};

PLATFORM_JSON_RECORD(OnlineOfferCashReward, storeIndex, multiplier)
PLATFORM_JSON_RECORD(OnlineOfferPowerUpReward, type, duration)
PLATFORM_JSON_RECORD(OnlineOfferReward, cash, dice, powerUps, albumPacks)
PLATFORM_JSON_RECORD(OnlineOfferItemData, userType, sku, rewards, price, time, limit, discount,
                     theme, startTime, finishTime, purchaseCount, index)
PLATFORM_JSON_RECORD(OnlineOfferJsonData, specialOffers)

}  // namespace game

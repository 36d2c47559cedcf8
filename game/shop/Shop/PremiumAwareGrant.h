#pragma once
// How every bought pack or offer is paid. While the premium crown contest runs
// the items go to the reward panel with the crowns the price earns as a last
// item (the panel saves them before it shows, and pays each on the collect),
// "PurchaseComplete" follows the panel's close, and the contest is handed the
// crown earning; otherwise the cash or dice reach the wallet at once with
// their fly-in and "PurchaseComplete" is sent at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/config/ConfigEnums.h"

namespace engine {
class Transform;
}

namespace game {

class RewardHeaderConfig;

struct PurchaseGrantItem {
  config::RewardItems type = config::RewardItems::Dice;  // Dice, Money, Album or PowerUp
  uint64_t amount = 0;  // for Album: the pack's AlbumType; for PowerUp: minutes
  config::PowerUpType powerUp = config::PowerUpType::MegaHeist;  // for PowerUp
};

struct PurchaseGrant {
  std::vector<PurchaseGrantItem> items;
  int32_t price = 0;  // toman
  std::string reason;
  // None: the empty header.
  std::shared_ptr<RewardHeaderConfig> header;
  engine::Transform* comeFrom = nullptr;
  // Offers of several items always use the panel and earn crowns only at a
  // price above 0; single packs test the contest alone. Power-ups need the
  // panel.
  bool severalItems = false;
  bool extraParticle = false;
  // Runs when the panel has finished, before "PurchaseComplete".
  std::function<void()> after;
  // The panel shows this many seconds after the grant is saved.
  double showAfterSeconds = 0;
};

// True when the contest ran and the panel took the grant.
bool GrantPurchase(const PurchaseGrant& grant);

}  // namespace game

#pragma once
// The base of the six reward values: an amount of cash, dice, minutes of a
// live-ops power-up, an album pack, a pawn or premium-tournament crowns.
// Features build them (or read them from configuration, RewardFactory.h) and
// hand them to the reward panel in its items; only the panel grants them, by
// calling Claim. Displays elsewhere read ShowAmount and GetRewardItem.
//
//   auto cash = std::make_shared<CashReward>(1100, config::StoreCashPackage::First, 0.0f);
//   cash->ShowAmount();                           // "1.1 هزار"
//   auto copy = cash->Clone<CashReward>();        // the same configured fields
//
// The base itself grants nothing: its operations log "Method not implemented!".

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/core/config/ConfigEnums.h"
#include "game/rewards/RewardEntity/ClaimDictionary.h"

namespace game {

using config::RewardItems;

class Reward {
 public:
  virtual ~Reward() = default;

  // Whether the reward may be granted now.
  virtual bool IsActive() const { return true; }
  // Grants the reward; reads the keys its type needs from `dictionary`.
  virtual void Claim(const ClaimDictionary& dictionary);
  // The amount as display text.
  virtual std::string ShowAmount() const;
  virtual RewardItems GetRewardItem() const;

  // A new reward of the same type with the same configured fields, as T;
  // nothing (logged) when the copy is not a T.
  template <typename T>
  std::shared_ptr<T> Clone() const {
    std::shared_ptr<Reward> copy = CloneReward();
    if (!copy) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(copy);
    if (!typed) engine::Log::Error("Reward::Clone: the copy is not of the requested type");
    return typed;
  }

 protected:
  virtual std::shared_ptr<Reward> CloneReward() const;
  static void NotImplemented();
};

}  // namespace game

#pragma once
// Rewards as configuration assets hold them. The reward subsystem turns these
// values into its claimable reward objects; configuration only describes them.
//
// In JSON a reward of a fixed kind is an object of its fields, for example
// {"diceAmount": 25}. A reward of any kind (an element of a reward list, or a
// single reward slot) names its kind as well:
//   {"kind": "CashReward", "cashAmount": 0, "cashRelatedStore": "Second",
//    "cashPercentage": 0.5}
// and null stands for an empty slot.

#include <cstdint>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "game/core/config/ConfigEnums.h"

namespace game::config {

class ObjectReader;
class Node;

struct CashReward {
  uint64_t cashAmount = 0;
  StoreCashPackage cashRelatedStore = StoreCashPackage::First;
  float cashPercentage = 0;
};

struct DiceReward {
  int32_t diceAmount = 0;
};

struct PowerUpReward {
  PowerUpType type = PowerUpType::MegaHeist;
  int32_t durationMin = 0;
};

// The drawn cards of a pack exist only at run time; configuration names the
// pack kind.
struct AlbumReward {
  AlbumType albumType = AlbumType::Basic;
};

struct PawnReward {
  PawnType pawnType = PawnType::Hat;
};

struct LiveOpsReward {
  int32_t amount = 0;
  LiveOpsRewardType rewardType = LiveOpsRewardType::Premium;
};

// One configured reward of any of the six kinds, or none.
struct Reward {
  static constexpr const char* kJsonKind = "reward object or null";

  using Value = std::variant<std::monostate, CashReward, DiceReward, PowerUpReward, AlbumReward,
                             PawnReward, LiveOpsReward>;
  Value value;

  Reward() = default;
  // Implicit from any of the six kinds, so lists read naturally in code.
  template <typename T>
  requires(!std::is_same_v<std::decay_t<T>, Reward>) Reward(T concrete)
      : value(std::move(concrete)) {}  // NOLINT(google-explicit-constructor)

  bool empty() const { return std::holds_alternative<std::monostate>(value); }
  template <typename T>
  const T* As() const {
    return std::get_if<T>(&value);
  }
  // The kind as the reward panel names it; nothing for an empty slot.
  std::optional<RewardItems> Item() const;
  // The JSON "kind" text: "CashReward", "DiceReward", ...; "" when empty.
  const char* KindName() const;
};

using RewardList = std::vector<Reward>;

void ReadFields(ObjectReader& r, CashReward& v);
void ReadFields(ObjectReader& r, DiceReward& v);
void ReadFields(ObjectReader& r, PowerUpReward& v);
void ReadFields(ObjectReader& r, AlbumReward& v);
void ReadFields(ObjectReader& r, PawnReward& v);
void ReadFields(ObjectReader& r, LiveOpsReward& v);
void ReadJson(const Node& node, Reward& v);

}  // namespace game::config

#pragma once
// The cash a raid has won and not yet paid, kept in the player state store
// from the win to the collect, so that a process that dies in between pays it
// at the next start instead of losing it.
//
//   RaidRewardRecord record(data);
//   record.Save({RaidKind::Heist, amount, multiplier});  // at the win, committed
//   record.Collect(wallet, from);                         // the collect: pays, clears, commits
//   RaidRewardRecord::PayLeftOver(data, panel, wallet);   // gameplay start: a record a kill left
//
// The record holds the amount before the dice multiplier and the multiplier
// at the raid's entry; the payment is their product.

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Transform;
}

namespace game {

class CurrencyManager;
class DataManager;
class IRewardManager;

enum class RaidKind : int32_t { Heist = 0, Shutdown = 1 };

struct RaidReward {
  RaidKind kind = RaidKind::Heist;
  uint64_t amount = 0;     // before the dice multiplier
  int32_t multiplier = 1;  // the dice multiplier at the raid's entry
  // The outcome the daily tournament counts its tokens from: the heist's
  // winning item (-1: none), a mega heist, a shot that hit a shield.
  int32_t heistItem = -1;
  bool mega = false;
  bool shielded = false;

  // amount × multiplier, capped at the largest amount.
  uint64_t Total() const;
  bool operator==(const RaidReward&) const = default;
};

class RaidRewardRecord {
 public:
  // The preference key of the record.
  static constexpr const char* kKey = "RaidPendingReward";

  explicit RaidRewardRecord(DataManager& data) : data_(data) {}

  // Stores the reward and commits the player state with it (and with any
  // change the caller made before); the raid a landing owed is done.
  void Save(const RaidReward& reward);
  // The stored reward; nothing when none is stored or the stored text is
  // unreadable (logged and dropped).
  std::optional<RaidReward> Load() const;
  bool Has() const;
  // Pays the stored reward into the wallet (flying from `from`) and clears it
  // in one commit. Returns what was paid; nothing (logged) without a record.
  std::optional<RaidReward> Collect(CurrencyManager& wallet, engine::Transform* from);
  // Drops the record without committing (the caller's commit takes it along).
  void Clear();

  // At the gameplay scene's start: a record left by a process that died
  // between a raid's win and its collect is handed to the reward panel, whose
  // saved set takes the record's place in the same commit; without a panel it
  // is paid into the wallet directly. True when a record was found.
  static bool PayLeftOver(DataManager& data, IRewardManager* panel, CurrencyManager* wallet);

  static std::string KindName(RaidKind kind);

  // What a raid's collect changes besides the cash, for the caller's commit
  // of the payment: in the first city the other kind of raid comes next, and
  // the quick-win task counts the raid.
  static void Settle(DataManager& data, RaidKind kind);
  // The same for a recorded reward, whose outcome's tournament tokens are
  // owed in that commit too (added to the slot once, on the board).
  static void Settle(DataManager& data, const RaidReward& reward);

 private:
  DataManager& data_;
};

}  // namespace game

/*
 * Reads a reward whose type is known only from the data, and names the type a reward holds.
 * ReadJson takes the kind string from the object, then ReadConcrete reads that kind's fields from
 * the same object and stores the result. Item and KindName go the other way, from the index of the
 * held type to an enum value or a name. A new kind has to be added to the name list, the switch
 * and the ReadJson chain together.
 */
#include "game/core/config/RewardConfig.h"

#include "game/core/config/StrictReader.h"

namespace game::config {
namespace {

// Follows the order of the types in Reward::value, leaving out the empty state at index 0.
constexpr std::array<const char*, 6> kKindNames = {"CashReward",  "DiceReward", "PowerUpReward",
                                                   "AlbumReward", "PawnReward", "LiveOpsReward"};

template <typename T>
void ReadConcrete(ObjectReader& r, Reward& out) {
  // A fresh value, so nothing of an earlier reward in out survives.
  T concrete{};
  ReadFields(r, concrete);
  out.value = concrete;
}

}  // namespace

std::optional<RewardItems> Reward::Item() const {
  switch (value.index()) {
    case 1:
      return RewardItems::Money;
    case 2:
      return RewardItems::Dice;
    case 3:
      return RewardItems::PowerUp;
    case 4:
      return RewardItems::Album;
    case 5:
      return RewardItems::Pawn;
    case 6:
      return RewardItems::LiveOps;
    default:
      return std::nullopt;
  }
}

const char* Reward::KindName() const {
  // The empty check comes first because index 0 has no entry; a DiceReward has index 2 and takes
  // entry 1.
  return empty() ? "" : kKindNames[value.index() - 1];
}

void ReadFields(ObjectReader& r, CashReward& v) {
  r.Field("cashAmount", v.cashAmount);
  r.Field("cashRelatedStore", v.cashRelatedStore);
  r.Field("cashPercentage", v.cashPercentage);
}

void ReadFields(ObjectReader& r, DiceReward& v) {
  r.Field("diceAmount", v.diceAmount);
}

void ReadFields(ObjectReader& r, PowerUpReward& v) {
  r.Field("type", v.type);
  r.Field("durationMin", v.durationMin);
}

void ReadFields(ObjectReader& r, AlbumReward& v) {
  r.Field("albumType", v.albumType);
}

void ReadFields(ObjectReader& r, PawnReward& v) {
  r.Field("pawnType", v.pawnType);
}

void ReadFields(ObjectReader& r, LiveOpsReward& v) {
  r.Field("amount", v.amount);
  r.Field("rewardType", v.rewardType);
}

void ReadJson(const Node& node, Reward& v) {
  const auto& j = node.json();
  if (j.is_null()) {
    v = Reward{};
    return;
  }
  // The target keeps its former value when the node is neither null nor an object.
  if (!j.is_object()) return node.Fail(std::string("expected ") + Reward::kJsonKind);
  ObjectReader r(node);
  if (!r.valid()) return;
  std::string kind;
  r.Field("kind", kind);
  if (!r.valid()) return;
  if (kind == "CashReward") {
    ReadConcrete<CashReward>(r, v);
  } else if (kind == "DiceReward") {
    ReadConcrete<DiceReward>(r, v);
  } else if (kind == "PowerUpReward") {
    ReadConcrete<PowerUpReward>(r, v);
  } else if (kind == "AlbumReward") {
    ReadConcrete<AlbumReward>(r, v);
  } else if (kind == "PawnReward") {
    ReadConcrete<PawnReward>(r, v);
  } else if (kind == "LiveOpsReward") {
    ReadConcrete<LiveOpsReward>(r, v);
  } else {
    node.context().Fail(node.MemberPath("kind"),
                        "unknown reward kind \"" + kind +
                            "\" (expected one of CashReward, DiceReward, PowerUpReward, "
                            "AlbumReward, PawnReward, LiveOpsReward)");
    return;
  }
  // Comes last, once kind and the chosen kind's own fields have been asked for.
  r.WarnUnknownFields();
}

}  // namespace game::config

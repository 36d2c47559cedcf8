#pragma once
// A raid on the player by a simulated rival: planned (the "FutureAttacks"
// document, earliest first) or taken effect (the "AttackReports" document, the
// history of at most 30 raids, oldest first).

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/DateTime.h"
#include "platform/json/Json.h"

namespace game {

enum class AttackType { Shutdown = 0, Heist = 1, Rent = 2 };

struct AttackReport {
  // Index of the attacker in the rival table (a bot friend's Index is one too).
  int rivalIndex = 0;
  AttackType attackType = AttackType::Shutdown;
  // Heist and Rent: "LostAmount", the cash taken. Shutdown: "Blocked", 1 when a
  // shield stopped it, 0 when a landmark was hit; empty while only planned.
  std::map<std::string, uint64_t> outcome;
  // Local time when the raid happens (planned) or happened.
  engine::DateTime date;
  // Shown in the report panel.
  bool seen = false;

  AttackReport() = default;
  AttackReport(int rivalIndex, AttackType attackType, std::map<std::string, uint64_t> outcome,
               engine::DateTime date)
      : rivalIndex(rivalIndex), attackType(attackType), outcome(std::move(outcome)), date(date) {}

  bool operator==(const AttackReport&) const = default;
};

PLATFORM_JSON_RECORD(AttackReport, rivalIndex, attackType, outcome, date, seen)

}  // namespace game

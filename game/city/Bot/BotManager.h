#pragma once
// The simulated rivals that raid the player's current city. A plan of raids
// (heists, shutdowns and rents) is drawn per time zone of the city for the
// cash band the player's cash falls in and saved as "FutureAttacks"; at a
// start every raid whose time has passed takes effect, while the game runs
// the next one is timed in real time. A heist or rent takes cash, a
// shutdown breaks a shield or damages a built landmark. Raids that took
// effect move to the "AttackReports" history (at most 30). Each applied
// raid leaves the plan in the same commit as its effect, so a process
// killed at any moment applies it once. Local notifications announce the
// raids to come.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Data/AttackReport.h"
#include "game/core/Data/IDataSaveable.h"
#include "game/core/Features/City/IBotManager.h"

namespace game {
namespace config {
struct BotDataSO;
struct RivalsDataSO;
}  // namespace config

class ReportManager;

class BotManager : public engine::Component, public IBotManager, public IDataSaveable {
 public:
  static constexpr int ReportLimit = 30;
  static constexpr float kBotFriendChance = 0.6f;

  // The report panel queued after raids took effect at a start.
  ReportManager* reportManager = nullptr;

  // ---- state ----
  const config::RivalsDataSO* rivalsData = nullptr;
  std::shared_ptr<std::vector<AttackReport>> futureAttacks;
  std::shared_ptr<std::vector<AttackReport>> attackReports;
  engine::RoutineHandle onlineAttackCor;
  uint64_t minMoneyChange = 0;
  uint64_t maxMoneyChange = 0;
  int shutDownDmgCount = 0;
  bool newAttackReport = false;
  bool botIsActive = false;
  std::vector<int> botFriendsIndexes;

  void StartBot() override;
  void UpdateBot() override;
  void MoneyChanged(uint64_t newMoney) override;
  void SetShieldNotifications() override;

  void LoadData() override;
  void SaveData() override;
  void CreateData() override {}

  // ---- the plan's rules, on their own for tests ----
  // The highest band whose starting value is at most `money`; -1 below all.
  static int GetMoneyRangeIndex(const config::BotDataSO& bots, uint64_t money);
  // The cash window of band `band` for `money`: the step of the band's grid
  // that holds `money` (its upper end is the first grid point above it).
  struct CashWindow {
    uint64_t min = 0;
    uint64_t max = 0;
  };
  static CashWindow GetCashWindow(const config::BotDataSO& bots, int band, uint64_t money);
  // `heists` Heist, then `shutdowns` Shutdown, then `rents` Rent entries,
  // shuffled by a generator seeded with `seed`.
  static std::vector<AttackType> GenerateRandomAttackOrder(int heists, int shutdowns, int rents,
                                                           uint32_t seed);
  // The cash a heist takes for a drawn share.
  static uint64_t HeistAmount(float share, uint64_t money);

  // Plans the raids of city `c` for `money` from now on and saves the plan.
  void GenerateAttacks(int c, uint64_t money);
  // Applies every raid whose date has passed, removes it from the plan and
  // commits the effects with the plan and the history in one save.
  void CalculateOfflineAttacks(int c);
  // Times the first planned raid.
  void SetUpNextOnlineAttack(int c);

  // The planned raids of one kind, in date order.
  std::vector<AttackReport> GetFutureAttackType(AttackType type) const;
  // The names of the city's landmarks at level 1 or more, in building order.
  std::vector<std::string> GetDamagableBuildings(int c) const;
  // Breaks a shield or damages one of `damageable`; nothing without one.
  std::optional<std::map<std::string, uint64_t>> ShutdownEffect(
      int c, std::vector<std::string>& damageable, int rivalIndex);
  void SetBiggestHeistNotification();
  void SetCollectedNotification();

 protected:
  void OnDestroy() override;

 private:
  void TakeBotFriends();
  // The current city when its bots raid (and `botIsActive` set), else -1.
  int ActiveCity();
  void ActivateFutureAttack(AttackReport report, int c, std::vector<std::string>& damageable);
  void ApplyTimedAttack(int c);
  engine::Routine OnlineAttackRoutine(int c, double seconds);
  int GenerateRivalIndex();
  std::string RivalName(int rivalIndex) const;
  std::string CityMapName(int c) const;
  const config::BotDataSO* Bots() const;
  void AddToHistory(AttackReport report);

  bool friendsTaken_ = false;
};

}  // namespace game

/*
 * Plans the raids that computer rivals make on the player's city, keeps the plan as a list of
 * dated reports, and applies a raid once its date has come. StartBot first applies what fell due
 * while the player was away, then draws a new plan and arms a timer for its first raid; the timed
 * raid replans and arms the next one in turn. UpdateBot does this for a new city without the
 * catch-up, and MoneyChanged redraws the plan when cash leaves the window stored with it. The plan
 * and the history are lists shared with DataManager, and the code takes the front of the plan as
 * the earliest raid. A new plan also replaces the notifications made for the old one.
 */
#include "game/city/Bot/BotManager.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <random>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/city/Reports/ReportManager.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Reward/IXpManager.h"
#include "game/core/Features/Social/IFriendsController.h"
#include "game/core/Features/Ui/INotificationManager.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/BotDataSO.h"
#include "game/core/config/BuildingsDataSO.h"
#include "game/core/config/CitiesMapSO.h"
#include "game/core/config/RivalsDataSO.h"
#include "game/ui/Panels/ReservePanelInfo.h"

namespace game {
namespace {

constexpr const char* kLostAmount = "LostAmount";
constexpr const char* kBlocked = "Blocked";

INotificationManager* Notifications() {
  GameManager* hub = GameManager::instance();
  return hub ? hub->notificationManager : nullptr;
}

// A planned shutdown has an empty outcome, so a missing entry reads as 0. Looking it up with find
// leaves the report unchanged.
uint64_t Amount(const AttackReport& report) {
  const auto found = report.outcome.find(kLostAmount);
  return found == report.outcome.end() ? 0 : found->second;
}

std::string Digits(uint64_t amount) {
  return CurrencyManager::GetDigitWithSpecialChar(amount, ",");
}

// Replaces the first {0} and the first {1}; 3 is the length of a marker. A text without a marker
// keeps its words as they are.
std::string Format2(std::string text, const std::string& a, const std::string& b) {
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, a);
  if (auto at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, b);
  return text;
}

}  // namespace

// ---- the plan's rules ------------------------------------------------------------------

int BotManager::GetMoneyRangeIndex(const config::BotDataSO& bots, uint64_t money) {
  // The last band whose start is not above the cash wins, so the table must be in rising order.
  // With starts 0, 1000 and 5000, cash of 1200 gives band 1. The result stays -1 when the table is
  // empty or the cash is below all the starts. A negative start counts as 0, since the unsigned
  // cast would turn it into a huge amount.
  int band = -1;
  for (std::size_t i = 0; i < bots.moneyRangeDatas.size(); ++i)
    if (uint64_t(std::max(bots.moneyRangeDatas[i].startingValue, 0)) <= money) band = int(i);
  return band;
}

// Gives the cash limits within which a plan stays in force. For a band that starts at 1000 with
// step 500, cash of 1720 is one whole step in, so the window is 1500 to 2000. A band of 0 or more
// must come from GetMoneyRangeIndex for the same cash: with cash below the band's start the
// unsigned subtraction would wrap.
BotManager::CashWindow BotManager::GetCashWindow(const config::BotDataSO& bots, int band,
                                                 uint64_t money) {
  // With no bands the window holds all amounts, so MoneyChanged has no reason to replan.
  if (bots.moneyRangeDatas.empty()) return {0, std::numeric_limits<uint64_t>::max()};
  if (band < 0) return {0, uint64_t(std::max(bots.moneyRangeDatas.front().startingValue, 0))};
  const auto& range = bots.moneyRangeDatas[std::size_t(band)];
  const uint64_t start = uint64_t(std::max(range.startingValue, 0));
  // A step of zero would divide by zero below.
  if (range.step <= 0) {
    engine::Log::Error("Bots: the cash band from ", start, " has no positive step; ",
                       "its window reaches to every amount above");
    return {start, std::numeric_limits<uint64_t>::max()};
  }
  const uint64_t step = uint64_t(range.step);
  // The step of the band's grid that holds the cash, found at once in 64 bits.
  const uint64_t lower = start + (money - start) / step * step;
  // Near the top of 64 bits, lower + step would wrap to a small number and leave a window whose
  // end lies before its start.
  if (lower > std::numeric_limits<uint64_t>::max() - step)
    return {lower, std::numeric_limits<uint64_t>::max()};
  return {lower, lower + step};
}

// Builds a list with the asked number of raids of each type and shuffles it: counts 2, 1 and 0
// give two heists and one shutdown in random order. Negative counts are taken as 0, because the
// cast to size_t would otherwise ask for an enormous list.
std::vector<AttackType> BotManager::GenerateRandomAttackOrder(int heists, int shutdowns, int rents,
                                                              uint32_t seed) {
  std::vector<AttackType> order;
  order.insert(order.end(), std::size_t(std::max(heists, 0)), AttackType::Heist);
  order.insert(order.end(), std::size_t(std::max(shutdowns, 0)), AttackType::Shutdown);
  order.insert(order.end(), std::size_t(std::max(rents, 0)), AttackType::Rent);
  std::mt19937 generator(seed);
  // Fisher-Yates shuffle from the end: each place swaps with one at or before it, itself included.
  // Stopping at 2 also keeps i - 1 from wrapping on an empty list.
  for (std::size_t i = order.size(); i >= 2; --i) {
    std::uniform_int_distribution<std::size_t> pick(0, i - 1);
    std::swap(order[i - 1], order[pick(generator)]);
  }
  return order;
}

// The share is a fraction, not a number out of a hundred: 0.25 of 4000 gives 1000 before rounding.
// The product is a float, so large amounts are approximate.
uint64_t BotManager::HeistAmount(float share, uint64_t money) {
  const float product = share * float(money);
  // Written as a negation so that NaN is caught along with zero and negative products; converting
  // NaN or a negative value to an unsigned integer is undefined.
  if (!(product > 0)) return 0;
  return CurrencyManager::RoundAmount(uint64_t(product));
}

// ---- documents -------------------------------------------------------------------------

void BotManager::LoadData() {
  // After this, both members point at the same lists as DataManager, so a change made in place
  // shows on both sides. Missing lists are created empty first.
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  if (!data->FutureAttacks) data->FutureAttacks = std::make_shared<std::vector<AttackReport>>();
  if (!data->AttackReports) data->AttackReports = std::make_shared<std::vector<AttackReport>>();
  futureAttacks = data->FutureAttacks;
  attackReports = data->AttackReports;
}

// Needed whenever a member points at a new list, as after GenerateAttacks. A null member is
// skipped, so saving before loading does not wipe DataManager's lists.
void BotManager::SaveData() {
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  if (futureAttacks) data->FutureAttacks = futureAttacks;
  if (attackReports) data->AttackReports = attackReports;
}

// ---- start, new city, cash -------------------------------------------------------------

const config::BotDataSO* BotManager::Bots() const {
  DataManager* data = DataManager::Instance();
  return data ? data->botData : nullptr;
}

// Asks once and keeps that answer, even an empty one.
void BotManager::TakeBotFriends() {
  if (friendsTaken_) return;
  friendsTaken_ = true;
  GameManager* hub = GameManager::instance();
  if (hub && hub->friendsController)
    botFriendsIndexes = hub->friendsController->GetBotFriendsIndexes();
}

// Returns the index of the current city, or -1 when it has no raids. It also prepares what
// planning needs: the rival table and the bot friends. botIsActive is cleared first, so an early
// return leaves MoneyChanged switched off.
int BotManager::ActiveCity() {
  DataManager* data = DataManager::Instance();
  const config::BotDataSO* bots = Bots();
  botIsActive = false;
  if (data == nullptr || bots == nullptr) {
    engine::Log::Error("Bots: no player state or no bot table; nobody raids the city");
    return -1;
  }
  if (rivalsData == nullptr) rivalsData = data->rivalsDataSO;
  TakeBotFriends();
  const int c = data->GetCityLevel();
  if (c < 0 || c >= int(bots->cityBotDatas.size()) || !bots->cityBotDatas[std::size_t(c)].isActive)
    return -1;
  botIsActive = true;
  return c;
}

void BotManager::StartBot() {
  const int c = ActiveCity();
  if (c < 0) return;
  // A city index of 0 or more means that ActiveCity found a DataManager, so it is not checked
  // again here.
  DataManager& data = *DataManager::Instance();
  LoadData();
  // CalculateOfflineAttacks adds to this count and turns it into lost XP, so it has to start from
  // 0.
  shutDownDmgCount = 0;
  // Must come before GenerateAttacks, which throws the old plan away together with any raid that
  // is due but not yet applied. It also lowers the cash that the new plan is based on.
  CalculateOfflineAttacks(c);
  GenerateAttacks(c, data.GetTotalMoney());
  SetUpNextOnlineAttack(c);
  // Set by AddToHistory during the catch-up; without a new report there is nothing to show.
  if (!newAttackReport) return;
  GameManager* hub = GameManager::instance();
  // The catch-up changed the wallet raid by raid; the view is told once, with the final total.
  if (hub && hub->currencyManager) hub->currencyManager->LoseMoneyView(data.GetTotalMoney());
  if (hub && hub->panelManager && reportManager) {
    ReportManager* panel = reportManager;
    // The callback captures the panel pointer itself, so the panel has to be alive when it runs.
    hub->panelManager->AddPanelToReserve(ReservePanelInfo(
        panel, [panel] { panel->ActivateNewReports(); }, SceneType::Board, false, true));
  }
}

void BotManager::UpdateBot() {
  // A raid timed for the city left behind never reaches the new one.
  onlineAttackCor.Stop();
  const int c = ActiveCity();
  if (c < 0) return;
  // The plan is about to be replaced, but the history must be loaded so that later raids are added
  // to it.
  if (!futureAttacks || !attackReports) LoadData();
  GenerateAttacks(c, DataManager::Instance()->GetTotalMoney());
  SetUpNextOnlineAttack(c);
}

void BotManager::MoneyChanged(uint64_t newMoney) {
  if (!botIsActive) return;
  // Both ends belong to the window: with 1500 to 2000, cash of 2000 keeps the plan and 2001 draws
  // a new one.
  if (newMoney >= minMoneyChange && newMoney <= maxMoneyChange) return;
  if (DataManager* data = DataManager::Instance()) GenerateAttacks(data->GetCityLevel(), newMoney);
}

void BotManager::OnDestroy() {
  // The waiting routine calls back into this object, so it must not outlive it.
  onlineAttackCor.Stop();
}

// ---- planning --------------------------------------------------------------------------

int BotManager::GenerateRivalIndex() {
  engine::Random& random = engine().random();
  // Without bot friends no chance is drawn at all. Range leaves out its upper bound, so the list's
  // size is the right limit here.
  if (!botFriendsIndexes.empty() && random.Value() <= kBotFriendChance)
    return botFriendsIndexes[std::size_t(random.Range(0, int(botFriendsIndexes.size())))];
  // Without rivals the index is 0, for which RivalName gives an empty name.
  const int rivals = rivalsData ? int(rivalsData->rivalInfos.size()) : 0;
  return rivals > 0 ? random.Range(0, rivals) : 0;
}

// Replaces the whole plan for the given city and cash, then the cash window and the notifications.
// One running time goes through all the zones, so each raid is dated from the one before. Starting
// at 12:00 with draws of 2 and 3 hours, the raids fall at 14:00 and 17:00, and the next zone
// counts on from 17:00. The hours must not be negative, or the list would lose its date order.
void BotManager::GenerateAttacks(int c, uint64_t money) {
  const config::BotDataSO* bots = Bots();
  DataManager* data = DataManager::Instance();
  if (bots == nullptr || data == nullptr) return;
  // A fresh list, not a cleared one: DataManager shares the old list until SaveData hands over
  // this one. If no band fits, the plan stays empty.
  futureAttacks = std::make_shared<std::vector<AttackReport>>();
  const int band = GetMoneyRangeIndex(*bots, money);
  if (band >= 0 && c >= 0 && c < int(bots->cityBotDatas.size())) {
    engine::Random& random = engine().random();
    engine::DateTime t = data->Clock().Now();
    for (const auto& zone : bots->cityBotDatas[std::size_t(c)].cityZoneBotDatas) {
      // A zone with too few bands is skipped and adds no hours; the other zones still get their
      // raids.
      if (band >= int(zone.cityMoneyZoneDatas.size())) {
        engine::Log::Error("Bots: a zone of city ", c, " has no raids for cash band ", band);
        continue;
      }
      const auto& m = zone.cityMoneyZoneDatas[std::size_t(band)];
      const auto seed = uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
      for (AttackType type : GenerateRandomAttackOrder(
               m.botHeistDatas.count, m.botShutdownData.count, m.botRentData.count, seed)) {
        t = t.AddHours(double(random.Range(zone.minHour, zone.maxHour)));
        // Stays empty for a shutdown, whose result is known only when it strikes.
        std::map<std::string, uint64_t> outcome;
        if (type == AttackType::Heist) {
          // All heists of a plan take their share of the cash at planning time, not of what
          // earlier raids leave over.
          const float share = random.Range(m.botHeistDatas.minPercent, m.botHeistDatas.maxPercent);
          outcome[kLostAmount] = HeistAmount(share, money);
        } else if (type == AttackType::Rent) {
          // The table may give the two limits in either order.
          const int low = std::min(m.botRentData.minValue, m.botRentData.maxValue);
          const int high = std::max(m.botRentData.minValue, m.botRentData.maxValue);
          // Adding 1 lets the highest value be drawn, as Range leaves out its upper bound. At the
          // largest int the addition would overflow, so there the top value is given up.
          const int drawn = high < std::numeric_limits<int>::max() ? random.Range(low, high + 1)
                                                                   : random.Range(low, high);
          outcome[kLostAmount] = CurrencyManager::RoundAmount(uint64_t(std::max(drawn, 0)));
        }
        futureAttacks->emplace_back(GenerateRivalIndex(), type, std::move(outcome), t);
      }
    }
  }
  // Computed even for an empty plan, so that MoneyChanged can tell when the cash reaches a band.
  const CashWindow window = GetCashWindow(*bots, band, money);
  minMoneyChange = window.min;
  maxMoneyChange = window.max;
  SaveData();
  // The three calls read futureAttacks, so they come after the plan is complete.
  SetShieldNotifications();
  SetBiggestHeistNotification();
  SetCollectedNotification();
}

// ---- applying --------------------------------------------------------------------------

std::string BotManager::CityMapName(int c) const {
  DataManager* data = DataManager::Instance();
  if (data == nullptr || data->citiesMapSO == nullptr || c < 0 ||
      c >= int(data->citiesMapSO->cityMapDatas.size()))
    return {};
  return data->citiesMapSO->cityMapDatas[std::size_t(c)].cityName;
}

std::string BotManager::RivalName(int rivalIndex) const {
  if (rivalsData == nullptr || rivalsData->rivalInfos.empty()) return {};
  // An index outside the table falls back to the first rival, so a stored report still gets a name
  // if the table has become shorter.
  if (rivalIndex < 0 || rivalIndex >= int(rivalsData->rivalInfos.size())) rivalIndex = 0;
  return rivalsData->rivalInfos[std::size_t(rivalIndex)].persianName;
}

// Lists the buildings with a level above 0. An unknown city gives an empty list, which means that
// a shutdown has nothing to hit.
std::vector<std::string> BotManager::GetDamagableBuildings(int c) const {
  std::vector<std::string> names;
  DataManager* data = DataManager::Instance();
  if (data == nullptr || data->buildingsDataSO == nullptr) return names;
  const auto& cities = data->buildingsDataSO->citiesBuildingData;
  if (c < 0 || c >= int(cities.size())) return names;
  const std::string city = CityMapName(c);
  for (const auto& building : cities[std::size_t(c)].buildings)
    if (data->GetBuildingLevel(city, building.buildingName) > 0)
      names.push_back(building.buildingName);
  return names;
}

// Returns nothing when there is no building to hit, Blocked 1 when a shield took the raid, and
// Blocked 0 when a building was hit. The empty list is checked before the shield, so no shield is
// spent on a city without buildings.
std::optional<std::map<std::string, uint64_t>> BotManager::ShutdownEffect(
    int c, std::vector<std::string>& damageable, int rivalIndex) {
  DataManager* data = DataManager::Instance();
  if (data == nullptr || damageable.empty()) return std::nullopt;
  const std::string city = CityMapName(c);
  if (data->GetCurrentShield() >= 1) {
    GameManager* hub = GameManager::instance();
    if (hub && hub->currencyManager)
      hub->currencyManager->LoseShield(1);
    else
      data->SetCurrentShield(data->GetCurrentShield() - 1);
    outsideevents::Design("Bot Shutdown:" + city + ":Shield");
    outsideevents::Spent("Shield", 1, "Defence", city);
    return std::map<std::string, uint64_t>{{kBlocked, 1}};
  }
  const int at = engine().random().Range(0, int(damageable.size()));
  // A copy, because the erase below may remove the element while the name is still needed.
  const std::string name = damageable[std::size_t(at)];
  // The first hit marks a building as damaged; a hit on one already damaged takes a level. From
  // level 3 it drops to 2 and the hit is counted; from level 1 it drops to 0 and leaves the list,
  // so later raids of the same run cannot pick it.
  if (data->GetBuildingDamaged(city, name) == 1) {
    const int level = std::max(data->GetBuildingLevel(city, name) - 1, 0);
    data->SetBuildingLevel(city, name, level);
    if (level > 0)
      ++shutDownDmgCount;
    else
      damageable.erase(damageable.begin() + at);
  } else {
    data->SetBuildingDamaged(city, name);
    ++shutDownDmgCount;
  }
  data->SetDamagedBuildingRivalIndex(city, name, rivalIndex);
  outsideevents::Design("Bot Shutdown:" + city + ":Shield Free");
  return std::map<std::string, uint64_t>{{kBlocked, 0}};
}

void BotManager::AddToHistory(AttackReport report) {
  // New reports go to the end, and the oldest at the front are dropped once the history is over
  // ReportLimit.
  if (!attackReports) attackReports = std::make_shared<std::vector<AttackReport>>();
  attackReports->push_back(std::move(report));
  while (int(attackReports->size()) > ReportLimit) attackReports->erase(attackReports->begin());
  newAttackReport = true;
}

// Applies one raid and writes it to the history. The report is a copy because its outcome is
// rewritten with what really happened. The building list is shared by reference, so a run of raids
// sees the buildings lost earlier in it.
void BotManager::ActivateFutureAttack(AttackReport report, int c,
                                      std::vector<std::string>& damageable) {
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  const std::string city = CityMapName(c);
  if (report.attackType == AttackType::Shutdown) {
    auto outcome = ShutdownEffect(c, damageable, report.rivalIndex);
    if (!outcome) return;  // nothing to hit: the raid leaves no report
    report.outcome = std::move(*outcome);
  } else {
    const bool heist = report.attackType == AttackType::Heist;
    // Read before the wallet changes, because the reported loss is the difference between the two
    // totals.
    const uint64_t before = data->GetTotalMoney();
    GameManager* hub = GameManager::instance();
    const std::string itemType = heist ? "Heist" : "Rent";
    uint64_t after = 0;
    if (hub && hub->currencyManager) {
      after = hub->currencyManager->LoseMoneyLogic(Amount(report), itemType, city);
    } else {
      // Stops at 0 instead of wrapping: with 300 in cash and a planned 500, the wallet ends at 0
      // and the report says 300.
      after = before < Amount(report) ? 0 : before - Amount(report);
      data->SetTotalMoney(after);
    }
    // The report says what the wallet gave, not what was planned.
    report.outcome[kLostAmount] = before - after;
    outsideevents::Design((heist ? "Bot Heist:" : "Bot Rent:") + city);
  }
  AddToHistory(std::move(report));
}

void BotManager::CalculateOfflineAttacks(int c) {
  // Cleared first, so that StartBot sees only the reports of this catch-up.
  newAttackReport = false;
  DataManager* data = DataManager::Instance();
  if (data == nullptr || !futureAttacks) return;
  std::vector<std::string> damageable = GetDamagableBuildings(c);
  const engine::DateTime now = data->Clock().Now();
  // Counts from the front and stops at the first raid still to come, which relies on the date
  // order. With raids at 10:00, 12:00 and 15:00 and the time 13:00, two are due.
  std::size_t due = 0;
  while (due < futureAttacks->size() && (*futureAttacks)[due].date <= now) ++due;
  if (due == 0) return;
  // The due raids are copied out and removed before any is applied, so the loop does not depend on
  // futureAttacks staying unchanged.
  const std::vector<AttackReport> applied(futureAttacks->begin(),
                                          futureAttacks->begin() + std::ptrdiff_t(due));
  futureAttacks->erase(futureAttacks->begin(), futureAttacks->begin() + std::ptrdiff_t(due));
  for (const AttackReport& report : applied) ActivateFutureAttack(report, c, damageable);
  // One XP for each counted hit, taken in a single call; without an XP manager the total stops at
  // 0.
  if (shutDownDmgCount > 0) {
    GameManager* hub = GameManager::instance();
    if (hub && hub->xpManager)
      hub->xpManager->LoseXp(shutDownDmgCount);
    else
      data->SetXP(std::max(data->GetXP() - shutDownDmgCount, 0));
  }
  SaveData();
  // The effects, the shorter plan and the history land in one save.
  data->CommitPlayerState();
  engine::Log::Info("Bots: ", applied.size(), " raids took effect while away");
}

// ---- the timed raid --------------------------------------------------------------------

void BotManager::SetUpNextOnlineAttack(int c) {
  // Only the first raid gets a timer; ApplyTimedAttack arms the next. An empty plan arms nothing.
  if (!futureAttacks || futureAttacks->empty()) return;
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  // A raid already past its date gets a wait of 0 rather than a negative one.
  const double seconds =
      std::max((futureAttacks->front().date - data->Clock().Now()).TotalSeconds(), 0.0);
  StartCoroutine(onlineAttackCor, OnlineAttackRoutine(c, seconds));
}

// Both parameters are passed by value, so the routine keeps its own copies while it is suspended.
engine::Routine BotManager::OnlineAttackRoutine(int c, double seconds) {
  co_await engine::WaitRealtime(seconds);
  ApplyTimedAttack(c);
}

void BotManager::ApplyTimedAttack(int c) {
  DataManager* data = DataManager::Instance();
  if (data == nullptr || !futureAttacks || futureAttacks->empty()) return;
  std::vector<std::string> damageable = GetDamagableBuildings(c);
  // Counts this raid alone, which is what the test for 1 below relies on.
  shutDownDmgCount = 0;
  // Copied, since a reference into the list would dangle after the erase.
  const AttackReport report = futureAttacks->front();
  futureAttacks->erase(futureAttacks->begin());
  ActivateFutureAttack(report, c, damageable);
  GameManager* hub = GameManager::instance();
  if (report.attackType != AttackType::Shutdown) {
    if (hub && hub->currencyManager) hub->currencyManager->LoseMoneyView(data->GetTotalMoney());
  } else if (shutDownDmgCount == 1) {
    if (hub && hub->xpManager)
      hub->xpManager->LoseXp(1);
    else
      data->SetXP(std::max(data->GetXP() - 1, 0));
  }
  SaveData();
  data->CommitPlayerState();
  engine::Log::Info("Bots: a raid took effect (type ", int(report.attackType), ")");
  // The raid may have changed the cash, so the rest of the plan is drawn anew from the current
  // total.
  GenerateAttacks(c, data->GetTotalMoney());
  // Kept as the last step, because it runs inside the routine whose handle it sets again.
  SetUpNextOnlineAttack(c);
}

// ---- notifications ---------------------------------------------------------------------

std::vector<AttackReport> BotManager::GetFutureAttackType(AttackType type) const {
  // Returns copies in date order; the stable sort keeps the plan's order for equal dates.
  std::vector<AttackReport> found;
  if (!futureAttacks) return found;
  for (const AttackReport& report : *futureAttacks)
    if (report.attackType == type) found.push_back(report);
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.date < b.date; });
  return found;
}

void BotManager::SetShieldNotifications() {
  INotificationManager* notifications = Notifications();
  if (notifications == nullptr) return;
  // Cleared before any early return, so notices of an old plan do not remain when the new one
  // needs none.
  notifications->ResetNotification(NotificationType::CityAttack);
  notifications->ResetNotification(NotificationType::ShieldsBroken);
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  if (GetDamagableBuildings(data->GetCityLevel()).empty()) return;
  const int s = std::max(data->GetCurrentShield(), 0);
  const std::vector<AttackReport> shutdowns = GetFutureAttackType(AttackType::Shutdown);
  // Each shield absorbs one shutdown, so with fewer shutdowns than shields none gets through and
  // the last shield holds.
  if (int(shutdowns.size()) < s) return;
  if (s > 0)
    notifications->AddNotification(NotificationType::ShieldsBroken, "وضعیت قرمز",
                                   "همه سپر ها شکسته شدن! برگرد و از شهر محافظت کن.",
                                   NotificationIcon::Shield, shutdowns[std::size_t(s - 1)].date,
                                   true);
  // Announces the first, fifth and tenth shutdown that the shields do not stop. With 2 shields and
  // 3 shutdowns, the shields are gone at the second and one attack notice is set for the third.
  for (int k : {0, 4, 9}) {
    const std::size_t j = std::size_t(s + k);
    if (j >= shutdowns.size()) break;
    notifications->AddNotification(
        NotificationType::CityAttack, "حمله به شهر",
        RivalName(shutdowns[j].rivalIndex) + " به شهر حمله کرده، شهرت بهت نیاز داره!",
        NotificationIcon::Shutdown, shutdowns[j].date, true);
  }
}

void BotManager::SetBiggestHeistNotification() {
  INotificationManager* notifications = Notifications();
  if (notifications == nullptr) return;
  notifications->ResetNotification(NotificationType::BankTheft);
  // Points into futureAttacks, which must not change until the notice is made. Of equally large
  // heists the first in the plan is kept.
  const AttackReport* biggest = nullptr;
  if (futureAttacks)
    for (const AttackReport& report : *futureAttacks)
      if (report.attackType == AttackType::Heist && Amount(report) > 0 &&
          (biggest == nullptr || Amount(report) > Amount(*biggest)))
        biggest = &report;
  // Heists that take nothing announce nothing.
  if (biggest == nullptr) return;
  notifications->AddNotification(NotificationType::BankTheft, "سرقت بانک",
                                 Format2("{0} از بانکت {1} سرقت کرد!",
                                         RivalName(biggest->rivalIndex), Digits(Amount(*biggest))),
                                 NotificationIcon::Heist, biggest->date, true);
}

void BotManager::SetCollectedNotification() {
  INotificationManager* notifications = Notifications();
  if (notifications == nullptr) return;
  notifications->ResetNotification(NotificationType::RentReceived);
  const std::vector<AttackReport> rents = GetFutureAttackType(AttackType::Rent);
  // Announces the first, fifth and tenth rent, to keep the notices few: a plan with 6 rents gives
  // two.
  for (std::size_t k : {0u, 4u, 9u}) {
    if (k >= rents.size()) break;
    notifications->AddNotification(
        NotificationType::RentReceived, "پرداخت اجاره",
        Format2("{0} {1} ازت اجاره گرفت!", RivalName(rents[k].rivalIndex),
                Digits(Amount(rents[k]))),
        NotificationIcon::Collected, rents[k].date, true);
  }
}

}  // namespace game

/*
 * Works out a cash reward and pays it into the wallet. GetAmount is the single source of the value
 * for both display and claim, and it reads the shop at each call unless a fixed amount is set. A
 * percentage reward can therefore change in value when the city level changes between two calls.
 * Configuration gaps are logged and give 0.
 */
#include "game/rewards/RewardEntity/CashReward.h"

#include <cmath>
#include <limits>

#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/ShopDataSO.h"

namespace game {
namespace {

// Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.6 gives 3. The fmod
// test tells whether the lower neighbour is even.
double RoundHalfToEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction > 0.5) return floor + 1;
  if (fraction < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

}  // namespace

CashReward::CashReward(uint64_t cashAmount, config::StoreCashPackage cashRelatedStore,
                       float cashPercentage)
    : cashAmount(cashAmount), cashRelatedStore(cashRelatedStore), cashPercentage(cashPercentage) {}

void CashReward::UpdateReward(uint64_t amount, config::StoreCashPackage store, float percentage) {
  cashAmount = amount;
  cashRelatedStore = store;
  cashPercentage = percentage;
}

uint64_t CashReward::PercentageOf(uint64_t packageCount, float percentage) {
  const float product = static_cast<float>(packageCount) * percentage;
  // Written as a negated comparison because each comparison with NaN is false; `product <= 0`
  // would let it through.
  if (!(product > 0)) return 0;  // also NaN
  const double rounded = RoundHalfToEven(static_cast<double>(product));
  // A double cannot hold this value exactly and stores 2^64 instead. Testing with >= catches each
  // result that does not fit, whose conversion to uint64_t would be undefined.
  constexpr double kLimit = 18446744073709551615.0;
  if (rounded >= kLimit) return std::numeric_limits<uint64_t>::max();
  return static_cast<uint64_t>(rounded);
}

uint64_t CashReward::GetAmount() const {
  // A fixed amount wins even when a percentage is set as well.
  if (cashAmount != 0) return cashAmount;
  if (cashPercentage == 0) return 0;
  DataManager* data = DataManager::Instance();
  const config::ShopDataSO* shop = data ? data->shopDataSO : nullptr;
  const int package = static_cast<int>(cashRelatedStore);
  if (package < 0 || package > static_cast<int>(config::StoreCashPackage::Sixth)) {
    engine::Log::Error("CashReward: cash package ", package, " is out of range; the amount is 0");
    return 0;
  }
  if (shop == nullptr) {
    engine::Log::Error("CashReward: no shop configuration; the amount is 0");
    return 0;
  }
  // `data` needs no check here: `shop` is non-null, and it could only come from an existing data
  // manager.
  const int city = data->GetCityLevel();
  if (city < 0 || city >= static_cast<int>(shop->cityShopDatas.size())) {
    engine::Log::Error("CashReward: the shop lists no city ", city, "; the amount is 0");
    return 0;
  }
  const auto& items = shop->cityShopDatas[static_cast<std::size_t>(city)].shopMoneyItems;
  if (package >= static_cast<int>(items.size())) {
    engine::Log::Error("CashReward: the shop of city ", city, " has no cash package ", package,
                       "; the amount is 0");
    return 0;
  }
  // The percentage is a fraction, so 0.25 means a quarter: a package of 1000 gives 250, and one of
  // 10 gives 2.5, rounded to 2.
  return PercentageOf(items[static_cast<std::size_t>(package)].count, cashPercentage);
}

void CashReward::Claim(const ClaimDictionary& dictionary) {
  auto from = ReadClaimValue<engine::Transform*>(dictionary, claimkeys::kFrom, "CashReward");
  auto isTileMoney = ReadClaimValue<bool>(dictionary, claimkeys::kIsTileMoney, "CashReward");
  auto multiply = ReadClaimValue<bool>(dictionary, claimkeys::kApplyMultiplier, "CashReward");
  // All three values are required; if one is absent, nothing is paid. The tests ask whether a
  // value was read, so a false flag still passes.
  if (!from || !isTileMoney || !multiply) return;
  GameManager* hub = GameManager::instance();
  if (hub == nullptr || hub->currencyManager == nullptr) {
    engine::Log::Error("CashReward: no wallet; ", GetAmount(), " cash is not granted");
    return;
  }
  hub->currencyManager->AddMoney(GetAmount(), *from, *isTileMoney, *multiply, false, 0);
}

std::string CashReward::ShowAmount() const {
  return CurrencyManager::GetShortedVersionNumber(GetAmount());
}

// Copies the three inputs instead of the computed amount, so a percentage clone keeps following
// the current city's shop.
std::shared_ptr<Reward> CashReward::CloneReward() const {
  return std::make_shared<CashReward>(cashAmount, cashRelatedStore, cashPercentage);
}

}  // namespace game

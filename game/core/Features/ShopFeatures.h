#pragma once
// What the hub, the wallet and the other features use of the shop and the
// special offers. Every operation does nothing by default.

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "game/core/config/PiggyBankDataSO.h"
#include "game/core/config/ShopDataSO.h"

namespace game {

enum class MixedOfferCondition {
  OutOfDice = 0,
  StartOfTown = 1,
  StartOfSession = 2,
  StartOfDay = 3,
  AfterPurchases = 4,
  AlbumProgressUpdate = 5,
};

class IShopManager {
 public:
  virtual ~IShopManager() = default;
  virtual void SetUpShop() {}
  virtual void UpdateCurrentCity() {}
  // Opens the shop, naming what opened it in its analytics.
  virtual void OpenPanelFrom(const std::string& /*triggerName*/) {}
  // Buys a paid item named `productId` through the purchase provider;
  // `onComplete` grants it, saved in the same commit as the purchase's end.
  virtual void ClickOnPurchase(const std::string& /*productId*/, int32_t /*price*/,
                               std::function<void()> /*onComplete*/) {}
};

// The crowns of the premium contest a purchase of `price` toman earns: one
// per started 15000.
inline int32_t PremiumCrownsForPrice(int32_t price) {
  return static_cast<int32_t>(std::ceil(static_cast<float>(price) / 15000.0f));
}

class IShopSpecialOfferController {
 public:
  virtual ~IShopSpecialOfferController() = default;
  virtual void CheckFreeRewardReady(
      const config::ShopDataSO::CityShopData::ShopFreeRewardItem& /*freeRewardItem*/) {}
};

class IMixedOfferController {
 public:
  virtual ~IMixedOfferController() = default;
  virtual void MixedOfferCheckForActivation(MixedOfferCondition /*condition*/) {}
};

class IOnlineOfferController {
 public:
  virtual ~IOnlineOfferController() = default;
  virtual void PopUpActiveOffer() {}
};

class IPiggyBankController {
 public:
  virtual ~IPiggyBankController() = default;
  virtual void CheckForActivatingPiggyBank(config::PiggyBankActivationType /*type*/,
                                           int32_t /*number*/) {}
  virtual void FinishedDice() {}
  virtual void DoubleRolledDice(int32_t /*rewardAmount*/) {}
};

class IShieldToDiceController {
 public:
  virtual ~IShieldToDiceController() = default;
  virtual void Activate(int32_t /*cityIndex*/) {}
  virtual void FinishedDice() {}
  virtual void GainToken(int32_t /*count*/) {}
};

// The timeless offers shown when dice or cash run out.
class IFinishedCurrencySpecialOfferManager {
 public:
  virtual ~IFinishedCurrencySpecialOfferManager() = default;
  virtual void CreateTimelessFinishedPackages() {}
  virtual void ActivateTimelessFinishedDicePackage(int32_t /*diceMulti*/) {}
  virtual void ActivateTimelessFinishedMoneyPackage(uint64_t /*moneyAmountNeeded*/) {}
};

}  // namespace game

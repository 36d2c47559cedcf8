#pragma once
// The timeless offers: a cash pack sized to cover the shortfall when a
// landmark costs more than the cash held (shown in the build view), and a
// dice pack matched to the multiplier when the dice run out (on the board).
// They have no countdown, no expiry and no limit, and are rebuilt for every
// city. A purchase is paid by the shop's completion of the offer record, so
// a kill at any moment pays it once.

#include <cstdint>
#include <vector>

#include "game/core/Features/ShopFeatures.h"
#include "game/core/GamePlay/Management/SceneType.h"
#include "game/core/config/ShopDataSO.h"
#include "game/core/config/SpecialOfferDataSO.h"
#include "game/core/config/TimelessImmediateDataSO.h"
#include "game/shop/SpecialOffer/SpecialOffer.h"

namespace game {

class FinishedCurrencyView;

class FinishedCurrencySpecialOfferManager : public SpecialOffer,
                                            public IFinishedCurrencySpecialOfferManager {
 public:
  using OfferRecord = config::SpecialOfferDataSO::SpecialOfferData;

  FinishedCurrencyView* _view = nullptr;
  const config::TimelessImmediateDataSO* timelessImmediateDataSO = nullptr;
  std::vector<OfferRecord> timelessMoneyOffers;
  std::vector<OfferRecord> timelessDiceOffers;

  // ---- IFinishedCurrencySpecialOfferManager ----
  void CreateTimelessFinishedPackages() override;
  void ActivateTimelessFinishedMoneyPackage(uint64_t moneyAmountNeeded) override;
  void ActivateTimelessFinishedDicePackage(int32_t diceMulti) override;

  void SetUpPanel();
  void OnCloseEvent();

  // ---- SpecialOffer ----
  void OnOpenEvent() override;
  void OnClickEvent() override;
  void OnPurchaseComplete() override;

  // The offer records of `asset`: the dice ones, and the cash ones based on
  // the cash packs of `city` (base + trunc(extraReward × base) in single
  // precision, then the shared rounding).
  static std::vector<OfferRecord> DiceOffers(const config::TimelessImmediateDataSO& asset);
  static std::vector<OfferRecord> MoneyOffers(const config::TimelessImmediateDataSO& asset,
                                              const config::ShopDataSO::CityShopData* city);
  // The first cash offer whose amount covers `need`, or -1.
  static int MoneyOfferFor(const std::vector<OfferRecord>& offers, uint64_t need);
  // The first dice package that lists `multiplier`, or -1.
  static int DicePackageFor(const config::TimelessImmediateDataSO& asset, int32_t multiplier);

 protected:
  void Start() override;

 private:
  void Queue(const OfferRecord& offer, SceneType scene);
};

}  // namespace game

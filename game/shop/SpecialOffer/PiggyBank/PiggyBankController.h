#pragma once
// The piggy bank: a timed offer that fills itself. Reaching a configured city
// opens a bank for some days; every double drops the multiplier's worth of
// dice into it, up to its capacity; once it holds a minimum the player may
// buy it for a fixed price and gets the dice inside. A bank sells a set
// number of times, then closes; it closes anyway when its days run out.
//
// A purchase empties the bank, counts itself and hands the dice to the
// reward panel in one commit with the shop's own (so a kill at any moment
// pays it once); the break animation then plays, and the panel shows the
// dice already saved. A purchase charged before a restart is granted from
// the shop's saved record.

#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "game/core/Features/ShopFeatures.h"
#include "game/shop/SpecialOffer/SpecialOffer.h"
#include "sdk/Vevivediv/VevivedivMap.h"

namespace game {

class OfferMultiplierInfo;
class PiggyBankIcon;
class PiggyBankModel;
class PiggyBankView;
struct ShopPurchaseRecord;

class PiggyBankController : public SpecialOffer, public IPiggyBankController {
 public:
  static constexpr const char* kRestoreKind = "PiggyBank";
  static constexpr const char* kCategory = "PiggyBank";

  PiggyBankController();
  ~PiggyBankController() override;

  PiggyBankView* view = nullptr;
  PiggyBankIcon* icon = nullptr;
  OfferMultiplierInfo* info = nullptr;
  std::unique_ptr<PiggyBankModel> model;
  int activePiggyBankIndex = -1;

  // ---- IPiggyBankController ----
  void CheckForActivatingPiggyBank(config::PiggyBankActivationType type, int32_t number) override;
  void DoubleRolledDice(int32_t rewardAmount) override;
  void FinishedDice() override;

  void ClickOnIcon();
  void CheckForActivePiggyBank();
  void StartPiggyBank(int index);
  void SetTimer(engine::TimeSpan remainTime, std::function<void()> doAfter);
  void FinishPiggyBank(bool stopTimer);

  // ---- SpecialOffer ----
  void OnOpenEvent() override {}
  void OnClickEvent() override {}
  void ClickOnPurchase() override;
  void OnPurchaseComplete() override;
  std::string RestoreKind() const override { return kRestoreKind; }
  int32_t RestoreIndex() const override { return purchaseIndex_; }
  // The grant of a purchase the shop completed after a restart.
  void RestorePurchase(const ShopPurchaseRecord& record);

 protected:
  void Start() override;

 private:
  engine::DateTime Now();
  // The running bank may be bought now.
  bool IsPurchasable();
  void QueuePanel();
  void FillPanel();
  // Empties row `index`, counts its purchase and hands its dice over; with
  // `animate`, the break plays before the reward panel shows.
  void GrantBank(int index, const std::string& cartType, bool animate);
  void AfterClaim(int index, int reward, const std::string& cartType);
  VevivedivMap Body(int index, int dice, bool withDuration);
  void DesignEvent(const std::string& name, int index, int dice, bool withDuration = true);
  // The bank whose purchase is in flight.
  int purchaseIndex_ = -1;
};

}  // namespace game

#pragma once
// The shield-to-dice event: a recurring, timed ladder of rewards. While it
// runs, every shield picked up beyond the cap is also a token; token totals
// reach the ladder's steps (dice, power-ups, album packs). The steps stay
// locked until the player buys the event once in the activation; the
// purchase pays extra dice at once and opens the claim. An activation lasts
// some days and the next starts a set number of days after its start.
//
// Paid once whatever the moment of a kill: the purchase is marked in the
// commit that hands its dice to the reward panel, and a claim marks its
// steps claimed in the commit that hands over their rewards.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/core/Features/ShopFeatures.h"
#include "game/shop/SpecialOffer/ShieldToDice/ShieldToDiceRowData.h"
#include "game/shop/SpecialOffer/SpecialOffer.h"
#include "sdk/Vevivediv/VevivedivMap.h"

namespace game {

class OfferMultiplierInfo;
class SheildToDiceView;
class ShieldToDiceIcon;
class ShieldToDiceModel;
struct ShopPurchaseRecord;

class ShieldToDiceController : public SpecialOffer, public IShieldToDiceController {
 public:
  static constexpr const char* kRestoreKind = "ShieldToDice";
  static constexpr const char* kCategory = "ShieldToDiceOffer";
  static constexpr const char* kPanel = "ShieldToDicePanel";
  static constexpr const char* kClaimAll = "دریافت همه";

  ShieldToDiceController();
  ~ShieldToDiceController() override;

  SheildToDiceView* view = nullptr;
  OfferMultiplierInfo* info = nullptr;
  ShieldToDiceIcon* icon = nullptr;
  std::unique_ptr<ShieldToDiceModel> model;
  bool isActive = false;
  int lastReachedStep = -1;
  engine::DateTime finishTime;

  // ---- IShieldToDiceController ----
  void Activate(int32_t cityIndex) override;
  void FinishedDice() override;
  void GainToken(int32_t count) override;

  void CheckIfActive();
  void UpdateLastReachedStep();
  int UnclaimedRewardsCount() const;
  bool HasUnclaimedRewards() const;
  void ClickOnClaim();
  void GetUnclaimedRewards();
  void ClickOnIcon();
  void SetViewPanel(bool isOpeningPanel);
  void SetTimer(engine::TimeSpan remainTime, std::function<void()> doAfter);
  void UpdateIcon();
  void Disable(bool stopTimer);
  // The rows the panel draws, from the saved state.
  std::vector<ShieldToDiceRowData> Rows();
  // The progress toward the step after `shown` with `tokens`.
  float Progress(int shown, int tokens) const;
  static std::string ClaimText(int unclaimed);

  // ---- SpecialOffer ----
  void OnOpenEvent() override {}
  void OnClickEvent() override {}
  void ClickOnPurchase() override;
  void OnPurchaseComplete() override;
  std::string RestoreKind() const override { return kRestoreKind; }
  // The grant of a purchase the shop completed after a restart.
  void RestorePurchase(const ShopPurchaseRecord& record);

 protected:
  void Start() override;

 private:
  engine::DateTime Now();
  // Marks the activation bought and hands its dice over, in one commit;
  // with `animate`, the extra dice open before the reward panel shows.
  void GrantEvent(const std::string& cartType, bool animate);
  void AfterPurchase(const std::string& cartType);
  void EndEvent(int64_t timeRemaining);
  int64_t SecondsToFinish();
  int StepCount() const;
};

}  // namespace game

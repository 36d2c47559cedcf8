#pragma once
// The online offers: the day's packs from the backend for the player's
// segment (by purchase count and average price), each with its board icon,
// its countdown to the end of its window (never past the server clock's
// midnight) and its pop-up panel, shared with the other timed packs. A
// bought pack is counted in the same save that hands its contents to the
// reward panel, so a kill at any moment pays it once and counts it once.
// Entries the game cannot pay (a cash pack, a power-up or an album outside
// the game's tables) drop their pack with a log line.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "game/core/Data/OnlineOfferJsonData.h"
#include "game/core/Features/ShopFeatures.h"
#include "game/core/config/MixOfferDataSO.h"
#include "game/core/config/RewardConfig.h"
#include "game/shop/SpecialOffer/SpecialOffer.h"

namespace game {

class MixedOfferView;
class OnlineOfferModel;
struct ShopPurchaseRecord;

class OnlineOfferController : public SpecialOffer, public IOnlineOfferController {
 public:
  static constexpr const char* kRestoreKind = "OnlineOffer";

  OnlineOfferController();
  ~OnlineOfferController() override;

  config::MixOfferDataSO::Theme defaultTheme;
  std::string mixOfferDataAddress = "mixOfferDataSO";
  std::unique_ptr<OnlineOfferModel> model;
  MixedOfferView* view = nullptr;
  // The pack whose panel was filled last (its `index`), or -1.
  int32_t activeOffer = -1;
  const config::MixOfferDataSO* mixOfferData = nullptr;

  // ---- IOnlineOfferController ----
  void PopUpActiveOffer() override;

  void SaveNewData(const std::vector<OnlineOfferItemData>& specialOffers);
  void CreateOffers(const engine::DateTime& startLoadingTime);
  void PopUpPanel(int32_t packIndex);
  config::RewardList GetRewardItems(const OnlineOfferReward& rewards) const;
  void CheckForDisableActivePack(int32_t packIndex);
  const config::MixOfferDataSO::Theme* GetThemeSafely(int themeIndex) const;
  // The kept pack with `index`, or none.
  OnlineOfferItemData* Pack(int32_t packIndex);

  // ---- SpecialOffer ----
  void OnOpenEvent() override;
  void OnClickEvent() override;
  void ClickOnPurchase() override;
  void OnPurchaseComplete() override;
  std::string RestoreKind() const override { return kRestoreKind; }
  int32_t RestoreIndex() const override { return activeOffer; }

  // ---- rules ----
  // "F0M0", else "F1"/"F2" (under 10 purchases) and "M1"/"M2" (average
  // under 100000).
  static std::string Segment(int32_t purchases, int64_t amountTotal, int32_t countForAverage);
  // The whole minutes of a pack's window: min(minutes to midnight, `time`).
  static int32_t WindowMinutes(engine::TimeSpan toMidnight, int32_t time);
  static bool IsRunning(const OnlineOfferItemData& pack, const engine::DateTime& now);
  // Whether every entry of the pack can be paid; `why` says what cannot.
  static bool CanBePaid(const OnlineOfferReward& rewards, std::string* why);
  // "{limit} / {limit - purchases}".
  static std::string LimitText(const OnlineOfferItemData& pack);

 protected:
  void Start() override;

 private:
  engine::DateTime Now();
  const config::MixOfferDataSO::Theme* ThemeOf(const OnlineOfferItemData& pack) const;
  void GrantPack(int32_t packIndex, const std::string& sku);
  bool HasIcon(int32_t packIndex) const;

  engine::DateTime startUpTime_;
};

}  // namespace game

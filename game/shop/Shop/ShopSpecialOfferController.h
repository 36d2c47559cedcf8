#pragma once
// The shop's special packs and its timed free reward. From the third city the
// shop's slider shows the packs, each limited to a number of purchases a
// calendar day and dressed in the season's theme; its last page is the
// current city's free reward, claimable again a set number of hours after the
// last claim. A bought pack is counted against the day in the same save that
// hands its contents to the reward panel, and a claim stamps its time in the
// save that hands over the gift: a kill at any moment pays each once.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "game/core/Features/ShopFeatures.h"
#include "game/core/config/ConfigEnums.h"
#include "game/core/config/ShopDataSO.h"
#include "game/shop/SpecialOffer/SpecialOffer.h"
#include "sdk/Vevivediv/VevivedivMap.h"

namespace game {

class ShopSpecialOfferModel;
class ShopSpecialOfferView;
struct ShopPurchaseRecord;

class ShopSpecialOfferController : public SpecialOffer, public IShopSpecialOfferController {
 public:
  using FreeRewardItem = config::ShopDataSO::CityShopData::ShopFreeRewardItem;
  static constexpr const char* kRestoreKind = "ShopSpecialOffer";
  static constexpr const char* kNotificationTitle = "جایزه رایگان";
  static constexpr const char* kNotificationMessage = "بیا تو بازی و جایزه فروشگاه رو بگیر.";

  ShopSpecialOfferController();
  ~ShopSpecialOfferController() override;

  std::unique_ptr<ShopSpecialOfferModel> _model;
  ShopSpecialOfferView* _view = nullptr;
  int indexActivePack = 0;
  bool panelsBuilt = false;
  std::optional<FreeRewardItem> currentCityFreeRewardItem;

  void Init();
  engine::Routine OnShopOpened();
  void FreeRewardForIsfahan(FreeRewardItem& freeRewardItem);
  void CheckFreeRewardReady(const FreeRewardItem& freeRewardItem) override;
  void CheckFreeReward(const FreeRewardItem& freeRewardItem);
  void FreeOfferNotifInitState(bool active);
  void StopFreeRewardTimer();
  void GetFreeReward();
  void ClickOnPurchasePack(int indexPack);
  // The season of `today`: the theme with the latest start on or before it,
  // else (the turn of the year) the asset's last theme.
  static config::SeasonType SetupActiveSeason(
      const std::vector<config::ShopDataSO::SeasonTheme>& seasonTheme,
      const engine::DateTime& today);
  // The album pack of a free reward for the draws r1 (whether) and r2 (which).
  static std::optional<config::AlbumType> PickFreeRewardAlbum(const FreeRewardItem& item, float r1,
                                                              float r2);

  // ---- SpecialOffer ----
  void OnOpenEvent() override;
  void OnClickEvent() override;
  void ClickOnPurchase() override;
  void OnPurchaseComplete() override;
  std::string RestoreKind() const override { return kRestoreKind; }
  int32_t RestoreIndex() const override { return indexActivePack; }

  // ---- steps ----
  void BuildPanels();
  void RefreshThemeIfChanged();
  void RefreshAllPanels();
  std::vector<int32_t> GetPackPrices() const;
  void GiveRewards(int indexPack);
  void GAClaimReward(int indexPack, int32_t diceReward, uint64_t moneyReward,
                     const std::vector<config::AlbumType>& albums);
  engine::DateTime FreeRewardTime(int32_t hourCoolDown);
  void SetUpFreeRewardPanel(const FreeRewardItem& freeRewardItem);
  std::optional<config::AlbumType> GenerateFreeRewardAlbum(const FreeRewardItem& freeRewardItem);
  VevivedivMap CreateVevivedivExtra(int packIndex);
  static std::string ItemId(int indexPack);

 private:
  std::string CityName() const;
  engine::DateTime Now();
  // The grant of pack `indexPack` bought with `cartType` as its opener.
  void GrantPack(int indexPack, const std::string& cartType);
};

}  // namespace game

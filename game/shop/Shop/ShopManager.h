#pragma once
// The shop panel: the current city's dice and cash packs, and the one place
// where a purchase is made and completed, for its own packs, for any special
// offer and for a paid item whose caller grants it.
//
// A purchase: the buy handler records what is bought as the one purchase in
// flight (saved, with a fresh purchase id) and asks the purchase provider; it
// refuses a second one while that is open. Only the provider's success for
// that same id completes it: the counters, the snapshot "Purchase", then the
// grant, in one save with the record's removal. A cancel or a failure grants
// nothing. A start that finds a purchase still in flight asks the provider
// what became of it.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/core/Features/ShopFeatures.h"
#include "game/core/config/ShopDataSO.h"
#include "game/shop/Shop/ShopCrownBadge.h"
#include "game/shop/Shop/ShopPurchaseRecord.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace platform {
class PurchaseProvider;
struct PurchaseResult;
}  // namespace platform

namespace game {

namespace config {
struct CitiesMapSO;
}
class SpecialOffer;
class ShopSpecialOfferController;
class MixedOfferView;

class ShopManager : public BasePanel, public IShopManager {
 public:
  // The pack controls of each kind; every city row must fit in them.
  static constexpr int kPackSlots = 6;
  static constexpr const char* kPurchaseBusyText = "یک خرید دیگر در جریان است.";
  static constexpr const char* kPurchaseFailedText = "خرید انجام نشد.";

  // ---- views (built by BuildShopPanel) ----
  std::vector<engine::GameObject*> diceExtraRewardGOs;
  std::vector<engine::ui::Text*> diceRewardTexts;
  std::vector<engine::ui::Text*> diceExtraRewardTexts;
  std::vector<engine::ui::Text*> diceCostTexts;
  std::vector<engine::ui::Text*> moneyRewardTexts;
  std::vector<engine::ui::Text*> moneyCostTexts;
  std::vector<TournamentPremiumCrownReward*> diceTournamentPremiumToken;
  std::vector<TournamentPremiumCrownReward*> moneyTournamentPremiumToken;
  std::vector<engine::anim::Animator*> DiceFirstPurchaseAnimators;
  std::vector<engine::GameObject*> dicePackObjects;
  std::vector<engine::GameObject*> moneyPackObjects;
  engine::ui::Button* closeButton = nullptr;
  engine::GameObject* card = nullptr;      // the panel's card
  engine::GameObject* packArea = nullptr;  // the dice and cash packs

  // ---- state ----
  const config::ShopDataSO* shopDataSO = nullptr;
  config::ShopDataSO::CityShopData currentCity;
  std::string triggerOpen;
  // The completion of the purchase in flight: the offer, or the caller's grant.
  SpecialOffer* specialOffer = nullptr;
  std::function<void()> lastPurchaseAction;
  // The special packs and the free reward, inside the shop.
  ShopSpecialOfferController* shopSpecialOfferController = nullptr;
  // The timed-pack panel with its board icons, shared by the offers.
  MixedOfferView* mixedOfferView = nullptr;
  // The payment step; none: every purchase fails.
  platform::PurchaseProvider* purchaseProvider = nullptr;
  engine::RoutineHandle shopOpenedRoutine;
  engine::RoutineHandle extraDiceShineRoutine;

  // ---- IShopManager ----
  void SetUpShop() override;
  void UpdateCurrentCity() override;

  // ---- opening ----
  void ClickOnTopMenuShopIcon();
  void ClickOnLeftMenuShopIcon();
  void SetTriggerName(const std::string& trigger);
  void OpenPanelFrom(const std::string& triggerName) override;
  void OpenShopVevivedivEvent(const std::string& trigger);
  void TestOpenPanel();

  // ---- packs ----
  void SetData(const config::ShopDataSO::CityShopData& cityShopData);
  void SetDiceData(const std::vector<config::ShopDataSO::CityShopData::ShopDiceItem>& items);
  void SetMoneyData(const std::vector<config::ShopDataSO::CityShopData::ShopMoneyItem>& items);
  void SetDiceExtraReward();
  engine::Routine PlayAnimationForExtraDiceIE();

  // ---- purchases ----
  void ClickOnDice(int index);
  void ClickOnMoney(int index);
  void ClickOnSpecialOffer(SpecialOffer* offer);
  // A paid item named `productId` whose grant is `onComplete`.
  void ClickOnPurchase(const std::string& productId, int32_t price,
                       std::function<void()> onComplete) override;
  void GetSpecialOfferReward();
  void GetDice(int index, const std::string& packageName);
  void GetMoney(int index, const std::string& packageName);
  // The crowns a purchase of `price` toman earns: price / 15000, rounded up.
  static int32_t TournamentPremiumTokenAmount(int32_t price);
  // The stable identifier of a pack, for its reports.
  static std::string DicePackageName(int index);
  static std::string MoneyPackageName(int index);

  // The grant of an offer of `kind` bought before a restart, whose component
  // did not see the purchase complete.
  using OfferRestore = std::function<void(const ShopPurchaseRecord&)>;
  void SetOfferRestore(const std::string& kind, OfferRestore restore);

  // The purchase in flight, as saved; nothing when none.
  std::optional<ShopPurchaseRecord> PurchaseInFlight();
  // The provider's answer (bound to the purchase id in `result`).
  void OnPurchaseResult(const platform::PurchaseResult& result);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnShopOpened();
  void OnShopClosed();
  const config::CitiesMapSO* Cities() const;
  std::string CityName() const;
  // Saves `record` as the purchase in flight and asks the provider; false
  // (with a notice) while another purchase is in flight.
  bool BeginPurchase(ShopPurchaseRecord record, const std::string& title);
  void CompletePurchase(const ShopPurchaseRecord& record);
  void RestorePurchaseInFlight();
  void ShowNotice(const std::string& text);
  const config::ShopDataSO::CityShopData* RowFor(int cityLevel) const;

  // A purchase is asked of the provider or being restored (also while its
  // answer has not come yet after a restart).
  bool inFlight_ = false;
  // The paid item in flight was charged before a restart and waits for its
  // feature to ask for it again.
  bool chargedItemWaiting_ = false;
  std::map<std::string, OfferRestore> offerRestores_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game

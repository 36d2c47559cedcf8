/*
 * Pays a list of bought items in one of two ways. GrantPurchase first reads the contest, the
 * reward panel and the grant's own flags, then either wraps the items in a reward set for the
 * panel or adds them straight to the wallet. Both ways end with the caller's `after` and then the
 * "PurchaseComplete" snapshot, but on the panel's way these run later, from its callback, when
 * GrantPurchase has long returned.
 */
#include "game/shop/Shop/PremiumAwareGrant.h"

#include "engine/core/Log.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/AlbumDataSO.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/LiveOpsReward.h"
#include "game/rewards/RewardEntity/PowerUpReward.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerLiveOps.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/rewards/RewardPanel/RewardManagerPowerup.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/ui/Hub/UiManager.h"

namespace game {
namespace {

void SendPurchaseComplete() {
  GameManager* hub = GameManager::instance();
  if (hub != nullptr && hub->vevivedivScript != nullptr)
    hub->vevivedivScript->SendPlayerSnapshot("PurchaseComplete");
}

// Wraps each item in the reward entity and panel entry of its type; a type without a branch here
// adds no entry. The crowns come last and are left out at 0, so an offer that earns none shows no
// empty crown entry.
IRewardManager::ItemList PanelItems(const PurchaseGrant& grant, int32_t crowns) {
  IRewardManager::ItemList items;
  for (const PurchaseGrantItem& item : grant.items) {
    if (item.type == config::RewardItems::Money)
      items.push_back(std::make_shared<RewardManagerMoney>(
          std::make_shared<CashReward>(item.amount, config::StoreCashPackage::First, 0.0f)));
    else if (item.type == config::RewardItems::Dice)
      items.push_back(std::make_shared<RewardManagerDice>(
          std::make_shared<DiceReward>(static_cast<int32_t>(item.amount))));
    else if (item.type == config::RewardItems::Album)
      items.push_back(std::make_shared<RewardManagerAlbumPack>(
          std::make_shared<AlbumReward>(static_cast<config::AlbumType>(item.amount))));
    else if (item.type == config::RewardItems::PowerUp)
      items.push_back(std::make_shared<RewardManagerPowerup>(
          std::make_shared<PowerUpReward>(item.powerUp, static_cast<int32_t>(item.amount))));
  }
  if (crowns > 0)
    items.push_back(std::make_shared<RewardManagerLiveOps>(
        std::make_shared<LiveOpsReward>(crowns, config::LiveOpsRewardType::Premium)));
  return items;
}

}  // namespace

bool GrantPurchase(const PurchaseGrant& grant) {
  GameManager* hub = GameManager::instance();
  UiManager* ui = UiManager::instance();
  ITournamentPremiumController* contest = hub ? hub->tournamentPremiumController : nullptr;
  const bool contestRuns = contest != nullptr && contest->IsActive();
  // With the contest running, a single pack earns crowns at whatever price, while an offer of
  // several items needs a price above 0. An offer at price 0 therefore still goes to the panel
  // below, but with 0 crowns and no token sent.
  const bool earnsCrowns = contestRuns && (!grant.severalItems || grant.price > 0);
  IRewardManager* panel = ui ? ui->rewardManager() : nullptr;

  // An offer of several items takes this way without a contest too, so the returned true means
  // that the panel took the items, not that crowns were earned. Without a panel even a contest
  // purchase falls through to the wallet.
  if ((contestRuns || grant.severalItems) && panel != nullptr) {
    const int32_t crowns = earnsCrowns ? ShopManager::TournamentPremiumTokenAmount(grant.price) : 0;
    std::shared_ptr<RewardHeaderConfig> header =
        grant.header ? grant.header : std::make_shared<EmptyRewardHeaderConfig>();
    // The crown earning is queued first, so the panel's commit saves the
    // pack and its crowns together; its request goes out a frame later.
    if (earnsCrowns) contest->SendShopPurchaseCrownToken(grant.price);
    // `grant` is a reference that may be gone when the panel finishes, so the callback keeps its
    // own copy of `after`. Whatever `after` captures must live that long as well.
    std::function<void()> after = grant.after;
    RewardSetRequest set;
    set.items = PanelItems(grant, crowns);
    set.reason = grant.reason;
    set.header = header;
    set.doAfterReward = [after] {
      if (after) after();
      SendPurchaseComplete();
    };
    set.extraParticle = grant.extraParticle;
    set.showAfterSeconds = grant.showAfterSeconds;
    std::vector<RewardSetRequest> sets;
    sets.push_back(std::move(set));
    panel->GetRewardSets(std::move(sets));
    return true;
  }

  CurrencyManager* wallet = hub ? hub->currencyManager : nullptr;
  if (wallet == nullptr) {
    engine::Log::Error("No wallet to pay the purchase \"", grant.reason, "\"");
    return false;
  }
  for (const PurchaseGrantItem& item : grant.items) {
    // The wallet takes cash and dice here; an album or a power-up is logged and left unpaid, so a
    // grant that holds one has to set severalItems.
    if (item.type == config::RewardItems::Money)
      wallet->AddMoney(item.amount, grant.comeFrom, /*isTileMoney=*/false,
                       /*applyMultiplier=*/false, /*isDoubleRoll=*/false, /*rotation=*/0);
    else if (item.type == config::RewardItems::Dice)
      wallet->AddDice(static_cast<int>(item.amount), grant.comeFrom, /*applyMultiplier=*/false);
    else
      engine::Log::Error("The purchase \"", grant.reason, "\" holds an item only the panel pays");
  }
  if (grant.after) grant.after();
  SendPurchaseComplete();
  return false;
}

}  // namespace game

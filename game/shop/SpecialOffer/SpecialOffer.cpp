/*
 * Carries an offer from the tap on its buy control to the paid reward. A tap is reported and
 * handed to the shop; once the purchase completes, the record on sale goes through the static
 * grant, which sends the revenue reports and then pays the first reward. That grant takes what it
 * needs as arguments, so it needs no live offer component.
 */
#include "game/shop/SpecialOffer/SpecialOffer.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/analytics/Integration/FirebaseScript.h"
#include "game/analytics/Integration/MetrixEventScript.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/CitiesMapSO.h"
#include "game/shop/Shop/PremiumAwareGrant.h"
#include "game/shop/Shop/ShopManager.h"

namespace game {

void SpecialOffer::Start() {
  dataManager = DataManager::Instance();
}

std::string SpecialOffer::CurrentCityName() {
  DataManager& data = *DataManager::Instance();
  const int city = data.GetCityLevel();
  // The range is checked before the cast, since a negative level would turn into a huge index.
  // With 5 cities, level 7 gives the text "7".
  if (data.citiesMapSO != nullptr && city >= 0 && city < int(data.citiesMapSO->cityMapDatas.size()))
    return data.citiesMapSO->cityMapDatas[std::size_t(city)].cityName;
  return std::to_string(city);
}

void SpecialOffer::ClickOnPurchase() {
  // Reported before the shop check, so a tap counts even when no purchase can start.
  OnClickEvent();
  if (shopManager == nullptr) {
    engine::Log::Error("No shop to buy the offer ", activeSpecial.name);
    return;
  }
  shopManager->ClickOnSpecialOffer(this);
}

void SpecialOffer::OnPurchaseComplete() {
  GrantOfferRecord(activeSpecial, triggerOpen, &gameObject().transform());
}

void SpecialOffer::RevenueReports(const std::string& itemType, const std::string& itemId,
                                  int32_t price, const std::string& cartType) {
  GameManager* hub = GameManager::instance();
  outsideevents::Purchase("USD", price, itemType, itemId, cartType);
  // One toman is ten rial, so a price of 50000 toman is sent as 500000 rial.
  if (hub != nullptr && hub->metrixEvent != nullptr)
    hub->metrixEvent->RevenueEvent(price * 10, MetrixCurrencyType::Rial, itemId);
  // Sent in thousands of toman: 49500 becomes 49.5.
  if (hub != nullptr && hub->firebaseScript != nullptr)
    hub->firebaseScript->RevenueEvent(static_cast<double>(static_cast<float>(price) / 1000.0f),
                                      itemId);
  DataManager::Instance()->IncrementAveragePurchaseCount(price);
}

void SpecialOffer::GrantOfferRecord(const config::SpecialOfferDataSO::SpecialOfferData& record,
                                    const std::string& cartType, engine::Transform* comeFrom) {
  const int32_t p = record.price;
  const std::string& n = record.name;
  GameManager* hub = GameManager::instance();
  // Runs before the reward checks, so the revenue is counted even for a record whose reward is
  // absent or neither cash nor dice.
  RevenueReports(record.itemType, n, p, cartType);

  if (record.specialOfferDataReward.empty()) {
    engine::Log::Error("The offer ", n, " has no reward to grant");
    return;
  }
  const auto& reward = record.specialOfferDataReward.front();
  if (reward.type != config::RewardItems::Money && reward.type != config::RewardItems::Dice) return;
  const bool money = reward.type == config::RewardItems::Money;
  // Cash keeps its 64 bits; a dice count is narrowed to 32, the width the business event takes.
  const uint64_t amount =
      money ? reward.reward : static_cast<uint64_t>(static_cast<int32_t>(reward.reward));
  PurchaseGrant grant;
  grant.items = {{reward.type, amount}};
  grant.price = p;
  grant.reason = "Purchase/" + n;
  grant.comeFrom = comeFrom;
  GrantPurchase(grant);
  outsideevents::Earned(money ? "Money" : "Dice", static_cast<double>(amount), "Store", n);
  if (hub != nullptr && hub->vevivedivScript != nullptr)
    hub->vevivedivScript->SendBusinessEvent(n, p, money ? amount : 0,
                                            money ? 0 : static_cast<int32_t>(amount), true,
                                            std::nullopt, std::nullopt);
}

}  // namespace game

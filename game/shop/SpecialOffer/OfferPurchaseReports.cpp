/*
 * Reports one dice purchase to several analytics services and names the current city for their
 * texts. The two outside events go out first and need no GameManager; the other three go through
 * its scripts, and a script that is absent is skipped without stopping the rest.
 */
#include "game/shop/SpecialOffer/OfferPurchaseReports.h"

#include "game/analytics/Integration/FirebaseScript.h"
#include "game/analytics/Integration/MetrixEventScript.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/CitiesMapSO.h"

namespace game {

void SendOfferDicePurchaseReports(const OfferDicePurchase& p) {
  outsideevents::Earned("Dice", p.dice, "Store", p.itemId);
  outsideevents::Purchase("USD", p.price, "Dice", p.itemId, p.cartType);
  GameManager* hub = GameManager::instance();
  if (hub == nullptr) return;
  // The price is in toman and this event takes rial, hence the factor: 25000 toman is sent as
  // 250000.
  if (hub->metrixEvent != nullptr)
    hub->metrixEvent->RevenueEvent(p.price * 10, MetrixCurrencyType::Rial, p.itemId);
  // Sent in thousands of toman: 25000 becomes 25.0.
  if (hub->firebaseScript != nullptr)
    hub->firebaseScript->RevenueEvent(static_cast<double>(static_cast<float>(p.price) / 1000.0f),
                                      p.itemId);
  if (hub->vevivedivScript != nullptr)
    hub->vevivedivScript->SendBusinessEvent(p.itemId, p.price, 0, p.dice, true, std::nullopt,
                                            p.liveOps);
}

std::string OfferCityName() {
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return {};
  const int city = data->GetCityLevel();
  // A level outside the map's list falls back to its number as text.
  if (data->citiesMapSO != nullptr && city >= 0 &&
      city < int(data->citiesMapSO->cityMapDatas.size()))
    return data->citiesMapSO->cityMapDatas[std::size_t(city)].cityName;
  return std::to_string(city);
}

}  // namespace game

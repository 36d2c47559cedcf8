/*
 * Holds the chain's configured cards and answers what each one grants and costs. LoadEndlessDataSO
 * has to run first; the getters then look a card up by index and return 0 when there is none. Cash
 * is worked out on each call from the current city's shop, so it depends on the player's city
 * level.
 */
#include "game/shop/SpecialOffer/EndlessOffer/EndlessOfferModel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/config/ShopDataSO.h"

namespace game {

bool EndlessOfferModel::ShouldOfferActivateToday() const {
  return daysActivationOffer.count(data_.GetEnterDay()) != 0;
}

void EndlessOfferModel::LoadEndlessDataSO() {
  // A test value other than 0 selects the second chain. If the selected chain is missing, the
  // other one is not tried.
  const config::EndlessOfferDataSO* chain =
      data_.GetTestEndlessOffer() != 0 ? data_.endlessOfferDataSO_1 : data_.endlessOfferDataSO;
  if (chain == nullptr) {
    engine::Log::Error("No endless offer configuration; the chain has no cards");
    RewardCardsSO.clear();
    return;
  }
  RewardCardsSO = chain->EndlessData;
  RewardPanelHeaderSprite = chain->rewardPanelHeaderSprite;
}

const config::EndlessOfferDataSO::EndlessReward* EndlessOfferModel::Card(int cardIndex) const {
  if (cardIndex < 0 || cardIndex >= CardsCount()) return nullptr;
  // Points into RewardCardsSO, so the result must not be kept across a reload.
  return &RewardCardsSO[static_cast<std::size_t>(cardIndex)];
}

uint64_t EndlessOfferModel::CardCashReward(int cardIndex) const {
  const auto* card = Card(cardIndex);
  if (card == nullptr) return 0;
  const int city = data_.GetCityLevel();
  const config::ShopDataSO* shop = data_.shopDataSO;
  if (shop == nullptr || city < 0 || city >= static_cast<int>(shop->cityShopDatas.size())) return 0;
  const auto& packs = shop->cityShopDatas[static_cast<std::size_t>(city)].shopMoneyItems;
  // A negative pack number would turn into a huge unsigned value and be caught by the size check
  // below.
  const std::size_t pack = static_cast<std::size_t>(card->Cash.CashRelatedStore);
  if (pack >= packs.size()) {
    engine::Log::Error("The city's shop has no cash pack ", pack, " for endless card ", cardIndex);
    return 0;
  }
  // CashPercentage is a plain factor: 0.25 of a pack of 1001 is 250.25, cut to 250 before
  // RoundAmount. Negative shares become 0 first, since converting them to an unsigned type is
  // undefined.
  const float share = card->Cash.CashPercentage * static_cast<float>(packs[pack].count);
  return CurrencyManager::RoundAmount(share > 0 ? static_cast<uint64_t>(share) : 0);
}

int32_t EndlessOfferModel::CardDiceReward(int cardIndex) const {
  const auto* card = Card(cardIndex);
  return card != nullptr ? std::max(0, card->Dice.DiceAmount) : 0;
}

int32_t EndlessOfferModel::CardPowerUpDuration(int cardIndex) const {
  const auto* card = Card(cardIndex);
  return card != nullptr ? std::max(0, card->PowerUp.Duration) : 0;
}

// An index outside the chain gives 0, the same as a free card, so callers must check the range
// themselves.
int32_t EndlessOfferModel::CardPrice(int cardIndex) const {
  const auto* card = Card(cardIndex);
  return card != nullptr ? card->Price : 0;
}

}  // namespace game

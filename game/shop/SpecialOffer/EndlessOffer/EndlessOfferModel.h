#pragma once
// The endless chain's cards and entry days: which of the two shipped chains
// runs (the remote switch "TestEndlessOffer"), and each card's cash (a share
// of one of the current city's shop cash packs), dice, mega-heist minutes
// and price.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/core/config/EndlessOfferDataSO.h"

namespace game {

class DataManager;

class EndlessOfferModel {
 public:
  explicit EndlessOfferModel(DataManager& data) : data_(data) {}

  std::vector<config::EndlessOfferDataSO::EndlessReward> RewardCardsSO;
  std::string RewardPanelHeaderSprite;
  std::set<int32_t> daysActivationOffer = {2, 3, 5, 7, 9, 11};

  bool ShouldOfferActivateToday() const;
  void LoadEndlessDataSO();
  int CardsCount() const { return static_cast<int>(RewardCardsSO.size()); }
  uint64_t CardCashReward(int cardIndex) const;
  int32_t CardDiceReward(int cardIndex) const;
  int32_t CardPowerUpDuration(int cardIndex) const;
  int32_t CardPrice(int cardIndex) const;

 private:
  const config::EndlessOfferDataSO::EndlessReward* Card(int cardIndex) const;
  DataManager& data_;
};

}  // namespace game

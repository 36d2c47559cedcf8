#pragma once
// The "OnlineOffer" document: the packs kept for this player with their
// windows and purchase counts. It is the very object the player state store
// saves, so every commit writes it.

#include <memory>
#include <vector>

#include "game/core/Data/OnlineOfferJsonData.h"

namespace game {

class DataManager;

class OnlineOfferModel {
 public:
  explicit OnlineOfferModel(DataManager& data);

  std::shared_ptr<OnlineOfferJsonData> DataJson;

  std::vector<OnlineOfferItemData>& specialOffers() { return DataJson->specialOffers; }
  void LoadData();
  void SaveData();
  void CreateData();

 private:
  DataManager& data_;
};

}  // namespace game

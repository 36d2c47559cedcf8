/*
 * Keeps one shared OnlineOfferJsonData between this model and DataManager, so edits made through
 * DataJson reach the stored document; an absent document is replaced by an empty one.
 */
#include "game/shop/SpecialOffer/OnlineOffer/OnlineOfferModel.h"

#include "game/core/GamePlay/Management/DataManager.h"

namespace game {

OnlineOfferModel::OnlineOfferModel(DataManager& data) : data_(data) {
  LoadData();
}

void OnlineOfferModel::LoadData() {
  DataJson = data_.OnlineOfferJson;
  if (DataJson == nullptr) CreateData();
}

void OnlineOfferModel::CreateData() {
  DataJson = std::make_shared<OnlineOfferJsonData>();
  SaveData();
}

void OnlineOfferModel::SaveData() {
  data_.OnlineOfferJson = DataJson;
}

}  // namespace game

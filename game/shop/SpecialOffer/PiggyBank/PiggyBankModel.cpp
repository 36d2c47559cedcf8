/*
 * Joins two sources under one row index: the configured banks in DataSO, which are read here, and
 * the player's saved items in DataJson, which are created and edited. The getters go through Row
 * and fall back to zero or an empty value for an unknown index. The saved document is shared with
 * DataManager, so changes to an item are changes to the stored data.
 */
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankModel.h"

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/DataManager.h"

namespace game {

PiggyBankModel::PiggyBankModel(DataManager& data) : data_(data) {
  DataSO = data.PiggyBankDataSO;
  // Logged but not fatal: the count is then 0 and the getters return their fallbacks.
  if (DataSO == nullptr) engine::Log::Error("PiggyBankDataSO is not initialized.");
  LoadData();
}

void PiggyBankModel::LoadData() {
  DataJson = data_.PiggyBankJson;
  if (DataJson == nullptr) CreateData();
}

void PiggyBankModel::CreateData() {
  DataJson = std::make_shared<PiggyBankJsonData>();
  SaveData();
}

void PiggyBankModel::SaveData() {
  data_.PiggyBankJson = DataJson;
}

// The single bounds check for configured rows; null covers both a missing table and an index
// outside it.
const config::PiggyBankDataSO::PiggyBankData* PiggyBankModel::Row(int index) const {
  if (DataSO == nullptr || index < 0 || index >= PiggyBankCount()) return nullptr;
  return &DataSO->piggyBankDatas[std::size_t(index)];
}

int PiggyBankModel::PiggyBankCount() const {
  return DataSO != nullptr ? int(DataSO->piggyBankDatas.size()) : 0;
}

std::string PiggyBankModel::GetName(int index) const {
  const auto* row = Row(index);
  return row != nullptr ? row->Name : std::string();
}

int32_t PiggyBankModel::GetPrice(int index) const {
  const auto* row = Row(index);
  return row != nullptr ? row->Price : 0;
}

int32_t PiggyBankModel::GetMinDiceBeforePurchase(int index) const {
  const auto* row = Row(index);
  return row != nullptr ? row->MinDiceBeforePurchase : 0;
}

int32_t PiggyBankModel::GetMaxDiceCapacity(int index) const {
  const auto* row = Row(index);
  return row != nullptr ? row->MaxDiceCapacity : 0;
}

int32_t PiggyBankModel::GetPurchaseCount(int index) const {
  const auto* row = Row(index);
  return row != nullptr ? row->PurchaseCount : 0;
}

config::PiggyBankActivationType PiggyBankModel::GetActivationType(int index) const {
  const auto* row = Row(index);
  // This fallback is a real activation type, so callers should ask for rows below PiggyBankCount.
  return row != nullptr ? row->ActivationType : config::PiggyBankActivationType::ReachCity;
}

int32_t PiggyBankModel::GetActivationNumber(int index) const {
  const auto* row = Row(index);
  return row != nullptr ? row->ActivationNumber : 0;
}

int32_t PiggyBankModel::GetActiveDayCount(int index) const {
  const auto* row = Row(index);
  return row != nullptr ? row->ActiveDayCount : 0;
}

// True for expired and sold-out banks too, since nothing here removes an item.
bool PiggyBankModel::PiggyBankItemCreated(int index) const {
  return DataJson != nullptr && DataJson->ActivePiggyBankItems.count(index) != 0;
}

// Returns a pointer into the saved document, so the caller's edits apply directly. A missing item
// is logged as an error; use PiggyBankItemCreated to ask whether one exists.
PiggyBankModel::ItemInfo* PiggyBankModel::GetPiggyBankItemInfo(int index) {
  if (DataJson != nullptr) {
    auto it = DataJson->ActivePiggyBankItems.find(index);
    if (it != DataJson->ActivePiggyBankItems.end()) return &it->second;
  }
  engine::Log::Error("Piggy bank item ", index, " not found");
  return nullptr;
}

// Refuses an existing row, which would otherwise lose its dice and purchase count. The new item
// gets the given end time and is stored at once.
void PiggyBankModel::CreatePiggyBankItem(int index, const engine::DateTime& finishTime) {
  if (DataJson == nullptr) CreateData();
  if (PiggyBankItemCreated(index)) {
    engine::Log::Error("Piggy bank item ", index, " already exists");
    return;
  }
  ItemInfo info;
  info.FinishDate = finishTime;
  DataJson->ActivePiggyBankItems[index] = info;
  SaveData();
}

}  // namespace game

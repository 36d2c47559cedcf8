#pragma once
// The piggy banks' configuration rows and their saved document "PiggyBank":
// one entry per bank ever opened (its closing time, the dice inside and the
// purchases made), kept forever so each row opens once in a player's life.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "game/core/Data/PiggyBankJsonData.h"
#include "game/core/config/PiggyBankDataSO.h"

namespace game {

class DataManager;

class PiggyBankModel {
 public:
  using ItemInfo = PiggyBankJsonData::ActivePiggyBankItemInfo;

  explicit PiggyBankModel(DataManager& data);

  const config::PiggyBankDataSO* DataSO = nullptr;
  std::shared_ptr<PiggyBankJsonData> DataJson;

  // Takes the store's document, or a new empty one (saved) when there is none.
  void LoadData();
  void CreateData();
  // Hands the document back to the store for its next commit.
  void SaveData();

  int PiggyBankCount() const;
  std::string GetName(int index) const;
  int32_t GetPrice(int index) const;
  int32_t GetMinDiceBeforePurchase(int index) const;
  int32_t GetMaxDiceCapacity(int index) const;
  // The row's purchase limit.
  int32_t GetPurchaseCount(int index) const;
  config::PiggyBankActivationType GetActivationType(int index) const;
  int32_t GetActivationNumber(int index) const;
  int32_t GetActiveDayCount(int index) const;

  bool PiggyBankItemCreated(int index) const;
  // The row's entry; none (logged) when the row was never opened.
  ItemInfo* GetPiggyBankItemInfo(int index);
  // A new entry {finishTime, 0 dice, 0 purchases}; an existing one is kept.
  void CreatePiggyBankItem(int index, const engine::DateTime& finishTime);

 private:
  const config::PiggyBankDataSO::PiggyBankData* Row(int index) const;
  DataManager& data_;
};

}  // namespace game

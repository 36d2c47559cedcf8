#pragma once
// Cash grab's data: the note colours of the mini-game (CashGrabDataSO, one
// entry per colour: how many notes of it a game has and what one is worth
// as a share of the current city's first shop cash pack).

#include <cstdint>
#include <optional>

#include "game/core/config/CashGrabDataSO.h"

namespace game {

class DataManager;

class CashGrabModel {
 public:
  // The model over the registry's configuration; nothing, with an error,
  // when there is none or when a game could have no note at all (it would
  // never finish).
  static std::optional<CashGrabModel> Create(DataManager& data);

  const config::CashGrabDataSO& DataSO() const { return *config_; }
  int CashTypeCount() const { return static_cast<int>(config_->cashTypeData.size()); }
  int CashTypeMinCount(int cashType) const;
  int CashTypeMaxCount(int cashType) const;
  // A note's value: the share of the first cash pack, rounded half to even,
  // then cut by the wallet's amount rounding (12345 at 0.5 gives 6100).
  uint64_t CashTypeRewardAmount(int cashType) const;
  // The rule alone, for a first pack of `firstPack`.
  static uint64_t NoteValue(uint64_t firstPack, float multiplier);

 private:
  CashGrabModel(DataManager& data, const config::CashGrabDataSO& config)
      : data_(&data), config_(&config) {}

  DataManager* data_;
  const config::CashGrabDataSO* config_;
};

}  // namespace game

#pragma once
// The community chest's state: its configuration and the "CommunityChest"
// document that the player state store holds and saves.

#include <memory>
#include <string>

#include "game/core/Data/CommunityChestJsonData.h"
#include "game/core/config/CommunityChestDataSO.h"

namespace game {

class DataManager;

class CommunityChestModel {
 public:
  // The smallest configuration the mini-game can play: two steps and the
  // three crown rewards its badges show.
  static constexpr int kMinSteps = 2;
  static constexpr int kMinCrowns = 3;

  explicit CommunityChestModel(DataManager& data);

  const config::CommunityChestDataSO* DataSO = nullptr;
  std::shared_ptr<CommunityChestJsonData> DataJson;

  // Without a usable configuration the chest does nothing (logged once).
  bool Enabled() const { return DataSO != nullptr && DataJson != nullptr; }
  // Why a configuration cannot be played; empty when it can.
  static std::string Invalid(const config::CommunityChestDataSO& data);

  void LoadData();
  void SaveData();
  void CreateData();

  int GetMultiplier(int index) const;
  bool IsLastMultiplier(int index) const;
  const config::RewardList& StepRewards(int index) const;
  int StepCount() const { return DataSO ? int(DataSO->stepsData.size()) : 0; }
  int MinimumFriendCount() const { return DataSO ? DataSO->minimumFriendCount : 0; }

  CommunityChestJsonData& Doc() { return *DataJson; }

 private:
  DataManager& data_;
};

}  // namespace game

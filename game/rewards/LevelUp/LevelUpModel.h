#pragma once
// The level table as the level-up scene reads it: each level's threshold,
// rewards, card art and frame, the presentation of each reward type, and the
// bonus keys the main rewards raise. A level index or type outside the table
// logs and reads as a neutral value, so a short or broken table never reads
// past its end.
//
//   LevelUpModel model;                          // throws without a level table
//   const int reached = model.LevelIndex();      // -1: no threshold reached yet
//   model.XpNeeded(reached);

#include <cstdint>
#include <optional>
#include <string>

#include "game/core/config/LevelUpDataSO.h"
#include "game/core/config/RewardConfig.h"

namespace game {

class DataManager;

// Index of the last level whose threshold is at or below `xp`; -1 when none
// is (or there is no table).
int ReachedLevelIndex(const config::LevelUpDataSO* table, int xp);

class LevelUpModel {
 public:
  static constexpr const char* kMissingTable = "LevelUpDataSO is not initialized.";
  static constexpr const char* kOutOfRange = "levelIndex is out of range";
  // Levels shown beyond the current one.
  static constexpr int kFutureRewardVisibilityCount = 5;

  using RewardType = config::LevelUpRewardType;
  using FrameType = config::LevelUpFrameType;

  // Takes the table from the registry; throws std::runtime_error with
  // kMissingTable when there is none.
  explicit LevelUpModel(DataManager& data);

  const config::LevelUpDataSO& DataSO() const { return *table_; }

  int LevelIndex() const;
  int LevelUpLength() const { return int(table_->levelUpDatas.size()); }
  int FutureRewardVisibilityCount() const { return kFutureRewardVisibilityCount; }

  // One level's fields; out of range: -1, nothing, nothing, "", First, false.
  int XpNeeded(int levelIndex) const;
  std::optional<config::LevelUpDataSO::LevelUpReward> MainReward(int levelIndex) const;
  config::Reward SideReward(int levelIndex) const;
  std::string AfterUnlockSprite(int levelIndex) const;
  FrameType GetFrameType(int levelIndex) const;
  bool IsNewUpgrade(int levelIndex) const;

  // The frame art of a frame type; an empty record outside the table.
  config::LevelUpDataSO::FrameTheme FrameTheme(FrameType frameType) const;
  // The presentation of a reward type; empty values outside the table.
  std::string TypeBeforeUnlockSprite(RewardType type) const;
  std::string TypeIconSprite(RewardType type) const;
  std::string TypeTitleText(RewardType type) const;
  std::string TypeDescriptionText(RewardType type) const;
  bool TypeIsCash(RewardType type) const;
  bool TypeIsDice(RewardType type) const;
  const std::string& GetFirstRentLevelTest() const { return table_->firstTimeRentText; }

  int MaxReachedXP() const;
  int CurrentXP() const;

  // ---- the bonus keys the main rewards raise ----
  void SetAutoRollUnlocked(bool unlocked);
  void SetDailyRewardUnlocked(bool unlocked);
  int MaxShieldCount() const;
  uint64_t ExtraHeistReward() const;
  int BoardRentCount() const;
  int DiceMaxCapacity() const;
  int FreeDicePerHourCount() const;
  int ExtraGoReward() const;
  int ExtraColorTileReward() const;
  int ExtraChanceCardReward() const;
  int ExtraShutdownReward() const;
  int ExtraBlueTileReward() const;
  int ExtraDailyMoneyReward() const;
  int ExtraCityReachDiceReward() const;
  int ExtraDoubleRollMoneyReward() const;
  int ExtraUtilityMoneyReward() const;
  int ExtraCommunityChestMoneyReward() const;

 private:
  const config::LevelUpDataSO::LevelUpData* Level(int levelIndex) const;
  const config::LevelUpDataSO::LevelUpTypeTheme* Theme(RewardType type) const;

  DataManager& data_;
  const config::LevelUpDataSO* table_;
};

}  // namespace game

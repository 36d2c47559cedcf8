/*
 * Turns a level index or a reward type into a row of the level table, and passes XP and bonus
 * questions on to the DataManager. Level fields go through Level and type presentation through
 * Theme; both check the bounds, log a miss and return null, which the public getters turn into a
 * neutral value. The table pointer is taken once in the constructor, while XP and bonuses are
 * asked of the DataManager at every call, so no copy here can go stale. Only the two unlock
 * setters write anything, and they write to the DataManager.
 */
#include "game/rewards/LevelUp/LevelUpModel.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/DataManager.h"

namespace game {

// Walks the rows from the front and stops at the first threshold above `xp`, so the rows must be
// sorted by ascending xpNeeded: a low threshold behind a higher one would not be reached. With
// thresholds 0, 100 and 250, an xp of 120 gives 1, exactly 100 also gives 1, and 99 gives 0. Among
// equal thresholds the last row wins.
int ReachedLevelIndex(const config::LevelUpDataSO* table, int xp) {
  if (table == nullptr) return -1;
  int reached = -1;
  for (std::size_t i = 0; i < table->levelUpDatas.size(); ++i) {
    if (table->levelUpDatas[i].xpNeeded > xp) break;
    reached = int(i);
  }
  return reached;
}

// Throwing here is what lets the other methods dereference table_ without a null test. The model
// keeps a reference and a raw pointer, so the DataManager and the table must outlive it.
LevelUpModel::LevelUpModel(DataManager& data) : data_(data), table_(data.levelUpDataSO) {
  if (table_ == nullptr) throw std::runtime_error(kMissingTable);
}

// Measured by MaxReachedXP and not by CurrentXP, so comparing this level's threshold with
// CurrentXP may not agree with it.
int LevelUpModel::LevelIndex() const {
  return ReachedLevelIndex(table_, MaxReachedXP());
}

// The sign is tested before the cast to size_t. The -1 that LevelIndex gives before the first
// threshold ends up here as an ordinary miss. The pointer leads into the table's own vector, so it
// must not be kept across a change of that vector.
const config::LevelUpDataSO::LevelUpData* LevelUpModel::Level(int levelIndex) const {
  if (levelIndex < 0 || levelIndex >= LevelUpLength()) {
    engine::Log::Error(kOutOfRange, ": ", levelIndex);
    return nullptr;
  }
  return &table_->levelUpDatas[std::size_t(levelIndex)];
}

// The enum's value is the row number, so the themes must stand in the order of the enum. A
// negative value wraps to a huge size_t and fails the same test.
const config::LevelUpDataSO::LevelUpTypeTheme* LevelUpModel::Theme(RewardType type) const {
  const auto index = std::size_t(type);
  if (index >= table_->levelUpTypeThemes.size()) {
    engine::Log::Error("The level table has no theme for reward type ", int(type));
    return nullptr;
  }
  return &table_->levelUpTypeThemes[index];
}

// In a table of 40 rows, asking for level 40 gives -1, so a caller looking one level ahead must
// test for it before using the result as a threshold.
int LevelUpModel::XpNeeded(int levelIndex) const {
  const auto* level = Level(levelIndex);
  return level ? level->xpNeeded : -1;
}

std::optional<config::LevelUpDataSO::LevelUpReward> LevelUpModel::MainReward(int levelIndex) const {
  const auto* level = Level(levelIndex);
  if (!level) return std::nullopt;
  return level->mainReward;
}

// A default Reward stands for a missing level, so a caller can't tell it from a row whose side
// reward is left at its defaults; MainReward keeps the two apart with its optional.
config::Reward LevelUpModel::SideReward(int levelIndex) const {
  const auto* level = Level(levelIndex);
  return level ? level->sideReward : config::Reward{};
}

std::string LevelUpModel::AfterUnlockSprite(int levelIndex) const {
  const auto* level = Level(levelIndex);
  return level ? level->afterUnlockSprite : std::string();
}

LevelUpModel::FrameType LevelUpModel::GetFrameType(int levelIndex) const {
  const auto* level = Level(levelIndex);
  return level ? level->frameType : FrameType::First;
}

bool LevelUpModel::IsNewUpgrade(int levelIndex) const {
  const auto* level = Level(levelIndex);
  return level ? level->isNewUpgrade : false;
}

// Indexed by the enum's value, like Theme, but copied out, so the caller gets an empty record to
// read instead of a null to test.
config::LevelUpDataSO::FrameTheme LevelUpModel::FrameTheme(FrameType frameType) const {
  const auto index = std::size_t(frameType);
  if (index >= table_->frameThemes.size()) {
    engine::Log::Error("The level table has no frame theme ", int(frameType));
    return {};
  }
  return table_->frameThemes[index];
}

std::string LevelUpModel::TypeBeforeUnlockSprite(RewardType type) const {
  const auto* theme = Theme(type);
  return theme ? theme->beforeUnlockSprite : std::string();
}

std::string LevelUpModel::TypeIconSprite(RewardType type) const {
  const auto* theme = Theme(type);
  return theme ? theme->icon : std::string();
}

std::string LevelUpModel::TypeTitleText(RewardType type) const {
  const auto* theme = Theme(type);
  return theme ? theme->title : std::string();
}

std::string LevelUpModel::TypeDescriptionText(RewardType type) const {
  const auto* theme = Theme(type);
  return theme ? theme->description : std::string();
}

bool LevelUpModel::TypeIsCash(RewardType type) const {
  const auto* theme = Theme(type);
  return theme && theme->isCash;
}

bool LevelUpModel::TypeIsDice(RewardType type) const {
  const auto* theme = Theme(type);
  return theme && theme->isDice;
}

int LevelUpModel::MaxReachedXP() const {
  return data_.GetMaxReachedXP();
}

int LevelUpModel::CurrentXP() const {
  return data_.GetXP();
}

void LevelUpModel::SetAutoRollUnlocked(bool unlocked) {
  data_.SetAutoRollActive(unlocked ? 1 : 0);
}

void LevelUpModel::SetDailyRewardUnlocked(bool unlocked) {
  data_.SetDailyRewardActive(unlocked ? 1 : 0);
}

int LevelUpModel::MaxShieldCount() const {
  return data_.GetMaxShield();
}

uint64_t LevelUpModel::ExtraHeistReward() const {
  return data_.GetExtraHeistReward();
}

int LevelUpModel::BoardRentCount() const {
  return data_.GetBoardRentCount();
}

int LevelUpModel::DiceMaxCapacity() const {
  return data_.GetDiceMaxCapacity();
}

int LevelUpModel::FreeDicePerHourCount() const {
  return data_.GetFreeDiceCountPerHour();
}

int LevelUpModel::ExtraGoReward() const {
  return data_.GetExtraGoReward();
}

int LevelUpModel::ExtraColorTileReward() const {
  return data_.GetExtraColorTileReward();
}

int LevelUpModel::ExtraChanceCardReward() const {
  return data_.GetExtraChanceCardReward();
}

int LevelUpModel::ExtraShutdownReward() const {
  return data_.GetExtraShutdownReward();
}

int LevelUpModel::ExtraBlueTileReward() const {
  return data_.GetExtraBlueTileRentReward();
}

int LevelUpModel::ExtraDailyMoneyReward() const {
  return data_.GetExtraDailyMoneyReward();
}

int LevelUpModel::ExtraCityReachDiceReward() const {
  return data_.GetExtraCityReachDiceReward();
}

int LevelUpModel::ExtraDoubleRollMoneyReward() const {
  return data_.GetExtraDoubleRollMoneyReward();
}

int LevelUpModel::ExtraUtilityMoneyReward() const {
  return data_.GetExtraUtilityMoneyReward();
}

int LevelUpModel::ExtraCommunityChestMoneyReward() const {
  return data_.GetExtraCommunityChestMoneyReward();
}

}  // namespace game

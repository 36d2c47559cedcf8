/*
 * Fills the level table and its presentation tables from config data, with one overload for the
 * whole asset and one for each nested struct. A level holds its reward type and frame type as
 * enums, while the art for them sits in two separate lists that are looked up by enum value. The
 * string given to Field is the key in the data, so renaming a member here does not rename it in
 * the data files.
 */
#include "game/core/config/LevelUpDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, LevelUpDataSO::LevelUpReward& v);
void ReadFields(ObjectReader& r, LevelUpDataSO::LevelUpData& v);
void ReadFields(ObjectReader& r, LevelUpDataSO::LevelUpTypeTheme& v);
void ReadFields(ObjectReader& r, LevelUpDataSO::FrameTheme& v);

void ReadFields(ObjectReader& r, LevelUpDataSO::LevelUpReward& v) {
  r.Field("rewardType", v.rewardType);
  r.Field("amount", v.amount);
}

void ReadFields(ObjectReader& r, LevelUpDataSO::LevelUpData& v) {
  r.Field("xpNeeded", v.xpNeeded);
  r.Field("afterUnlockSprite", v.afterUnlockSprite);
  r.Field("mainReward", v.mainReward);
  // A null in the data is read as an empty Reward, so a level can go without a side reward.
  r.Field("sideReward", v.sideReward);
  r.Field("frameType", v.frameType);
  r.Field("isNewUpgrade", v.isNewUpgrade);
}

void ReadFields(ObjectReader& r, LevelUpDataSO::LevelUpTypeTheme& v) {
  r.Field("type", v.type);
  r.Field("beforeUnlockSprite", v.beforeUnlockSprite);
  r.Field("icon", v.icon);
  r.Field("title", v.title);
  r.Field("description", v.description);
  r.Field("isCash", v.isCash);
  r.Field("isDice", v.isDice);
}

void ReadFields(ObjectReader& r, LevelUpDataSO::FrameTheme& v) {
  r.Field("type", v.type);
  r.Field("artPanelSprite", v.artPanelSprite);
  r.Field("rewardPanelSprite", v.rewardPanelSprite);
  r.Field("fadePanelSprite", v.fadePanelSprite);
  r.Field("rewardPanelFadeSprite", v.rewardPanelFadeSprite);
  r.Field("sideRewardSprite", v.sideRewardSprite);
  r.Field("fadeSideRewardSprite", v.fadeSideRewardSprite);
}

void ReadFields(ObjectReader& r, LevelUpDataSO& v) {
  r.Field("levelUpDatas", v.levelUpDatas);
  r.Field("levelUpTypeThemes", v.levelUpTypeThemes);
  r.Field("frameThemes", v.frameThemes);
  r.Field("firstTimeRentText", v.firstTimeRentText);
}

}  // namespace game::config

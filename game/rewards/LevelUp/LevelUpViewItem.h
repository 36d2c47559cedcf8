#pragma once
// One level as the level-up views show it, built by the level-up controller
// from the level table: the card's images and texts, the reward's current and
// added values, the side reward and the card's state.

#include <string>

#include "game/core/config/LevelUpDataSO.h"
#include "game/core/config/RewardConfig.h"

namespace game {

// The state of one card.
enum class ArtPanelStates : int { LockItem = 0, UnlockedItem = 1, UpNextItem = 2 };

struct LevelUpViewItem {
  int XpNeeded = 0;
  std::string BeforeUnlockSprite;
  std::string AfterUnlockSprite;
  std::string Icon;
  config::LevelUpRewardType RewardType = config::LevelUpRewardType::UnlockAutoRoll;
  // The bonus's value before this level's grant, and what the grant adds.
  int CurrentAmount = 0;
  int AddingAmount = 0;
  std::string Title;
  std::string Description;
  config::Reward SideReward;  // may be empty
  config::LevelUpFrameType FrameType = config::LevelUpFrameType::First;
  config::LevelUpDataSO::FrameTheme FrameTheme;
  bool IsNewUpgrade = false;
  bool IsCash = false;
  bool IsDice = false;
  ArtPanelStates State = ArtPanelStates::LockItem;

  // Every field on its own line, for logs.
  std::string ToString() const;
};

}  // namespace game

#pragma once
// The level-up scene's controller. It registers itself as the hub's
// levelUpController when the scene wakes and runs the scene's two uses:
//
// - the level-up (SetUpLevelUpPanel): the view scrolls to the level just
//   reached and unlocks its card; on the claim the level's main reward (a
//   permanent bonus or a feature unlocked) and its side reward (an album
//   pack or dice, through the reward panel) are granted in one save, with the
//   level marked as paid; then the door closes, the scene the player came
//   from comes back and the XP keeper's finishing step runs;
// - the net-worth view (SetUpNetworthPanel): the column of levels to browse,
//   closed with its button.
//
// The bonus keys of the main rewards are raised by the hub's silent level-up
// grant (GameManager::GetLevelUpReward), the one place that knows them; this
// flow adds what the player sees (the roll button's hint, rent targets, the
// free-dice timer, the heist's reward, the shield row, the daily reward).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/Features/Reward/ILevelUpController.h"
#include "game/core/config/LevelUpDataSO.h"
#include "game/rewards/LevelUp/LevelUpModel.h"
#include "game/rewards/LevelUp/LevelUpViewItem.h"

namespace game {

class LevelUpViewPanel;

class LevelUpController : public engine::Component, public ILevelUpController {
 public:
  using RewardType = config::LevelUpRewardType;
  static constexpr const char* kWrongType = "Wrong Type in level up controller switch case";

  LevelUpViewPanel* _view = nullptr;
  std::unique_ptr<LevelUpModel> _model;

  // ---- ILevelUpController ----
  void SetUpLevelUpPanel(std::function<void()> doAfterLevelUp, bool isFromBuild) override;
  void SetUpNetworthPanel(bool isFromBuild) override;

  std::vector<LevelUpViewItem> CreateLevelUpViewItems(int currentLevelIndex);
  std::string GetTypeDescription(RewardType rewardType, int levelIndex);
  int CurrentRewardTypeValue(RewardType type);
  void DoAfterLevelUpMainReward(RewardType type, int amount);
  void DoAfterLevelUpSideReward(const config::Reward& reward,
                                std::function<void()> doAfterSideReward);

 protected:
  void Awake() override;

 private:
  // The claim of level `levelIndex`: its rewards and the paid mark in one save.
  void Claim(int levelIndex, std::function<void()> continuation);
  // Behind the door, back to the board or the build view; `doAfter` runs
  // once the level-up scene is gone.
  static void ReturnTo(bool isFromBuild, std::function<void()> doAfter);
};

}  // namespace game

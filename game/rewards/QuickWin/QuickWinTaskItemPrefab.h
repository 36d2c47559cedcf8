#pragma once
// One task row of the quick-win panel, in the look of its state: locked,
// in progress (description, progress, reward and tokens), completed (the
// claim button) or claimed.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Data/QuickWinJsonData.h"
#include "game/core/config/ConfigEnums.h"
#include "game/core/config/QuickWinDataSO.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class QuickWinTaskItemPrefab : public engine::Component {
 public:
  static constexpr double kBoxClose = 0.45;

  engine::GameObject* highlightBg = nullptr;
  engine::GameObject* lockedTaskObj = nullptr;
  engine::GameObject* inProgressTaskObj = nullptr;
  engine::GameObject* inProgressBoxRewardCash = nullptr;
  engine::GameObject* inProgressBoxRewardDice = nullptr;
  engine::GameObject* inProgressBoxRewardAlbum = nullptr;
  engine::ui::Image* inProgressFillBarImage = nullptr;
  engine::ui::Text* inProgressFillBarTxt = nullptr;
  engine::ui::Text* inProgressDescriptionTxt = nullptr;
  engine::ui::Text* inProgressBoxTokenTxt = nullptr;
  engine::ui::Text* inProgressBoxCashTxt = nullptr;
  engine::ui::Text* inProgressBoxDiceTxt = nullptr;
  engine::ui::Text* inProgressBoxAlbumTxt = nullptr;
  engine::ui::Button* inProgressBoxBtn = nullptr;
  engine::GameObject* inProgressRewardBox = nullptr;
  engine::GameObject* completedTaskObj = nullptr;
  engine::ui::Button* completedTaskBtn = nullptr;
  engine::GameObject* claimedTaskObj = nullptr;
  engine::ui::Text* claimedDescriptionTxt = nullptr;
  // Shown while an info box is open; closes the boxes.
  engine::GameObject* closeRewardBox = nullptr;

  void SetDisplay(const config::QuickWinDataSO::TaskTheme* theme, TaskState state,
                  config::RewardItems reward, const std::string& rewardAmount,
                  uint64_t currentAmount, uint64_t requiredAmount, int tokenReward,
                  std::function<void()> completedActionBtn);
  void CloseRewardBox();

  // The theme's description with the target in place of "{0}".
  static std::string Description(const config::QuickWinDataSO::TaskTheme* theme,
                                 uint64_t requiredAmount);

 private:
  engine::Routine CloseBoxIE();
  engine::RoutineHandle closeRoutine_;
};

}  // namespace game

#pragma once
// One weekly milestone row of the quick-win panel: its reward (dice, cash,
// power-up or album pack) with an info box, and the tokens it needs.

#include <string>

#include "engine/scene/Component.h"
#include "game/core/config/ConfigEnums.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class QuickWinWeeklyRewardPrefab : public engine::Component {
 public:
  engine::ui::Text* rewardTxt = nullptr;
  engine::ui::Text* tokenAmount = nullptr;
  engine::ui::Button* rewardBtn = nullptr;
  engine::GameObject* infoBox = nullptr;
  engine::ui::Text* infoTxt = nullptr;
  engine::GameObject* closeRewardBox = nullptr;

  void SetRewardDisplay(config::RewardItems reward, const std::string& rewardAmount,
                        int currentToken, int requiredToken);
  void OpenInfoPanel();
  void CloseRewardBox();

  // What the row names its reward.
  static std::string RewardName(config::RewardItems reward, const std::string& rewardAmount);
};

}  // namespace game

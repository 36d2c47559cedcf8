#pragma once
// One monthly milestone of the daily reward panel: its dice and cash, the
// points it needs and the gift button that shows its info box.

#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class MonthlyRewardModel : public engine::Component {
 public:
  static constexpr double kInfoShown = 1.0;
  static constexpr double kInfoClose = 0.45;

  engine::ui::Text* diceTxt = nullptr;
  engine::ui::Text* cashTxt = nullptr;
  engine::ui::Text* tokenAmount = nullptr;
  engine::ui::Button* giftBtn = nullptr;
  engine::GameObject* infoBox = nullptr;

  void SetRewardDisplay(const std::string& diceReward, const std::string& cashReward,
                        int currentToken, int requiredToken);
  // Disabled once the points are past the milestone; else opens the info box.
  void UpdateGiftInfoButton(int currentToken, int requiredToken);
  void OpenInfoPanel();
  void CloseRewardBox();

 private:
  engine::Routine InfoBoxIE(double shown);
  engine::RoutineHandle infoRoutine_;
};

}  // namespace game

#pragma once
// Roll match's panel and HUD icon. The icon shows the target pair and,
// during a match, the reward counting up from the base to the base times
// the multiplier; the panel shows the pair, the multiplier and the base.

#include <string>

#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "game/events/LiveOps/PowerUpPanel.h"

namespace game {

class RollMatchView : public PowerUpPanel {
 public:
  // The icon's two faces, its reward and multiplier during a match.
  engine::ui::Text* iconDiceText = nullptr;
  engine::ui::Text* iconRewardText = nullptr;
  // The faces' pictures on the icon and on the panel (the digits stay for a
  // face without a picture).
  engine::ui::Image* iconDice1 = nullptr;
  engine::ui::Image* iconDice2 = nullptr;
  engine::ui::Image* panelDice1 = nullptr;
  engine::ui::Image* panelDice2 = nullptr;
  // The panel's faces, multiplier and reward.
  engine::ui::Text* dice1Text = nullptr;
  engine::ui::Text* dice2Text = nullptr;
  engine::ui::Text* multiPlierText = nullptr;
  engine::ui::Text* rewardText = nullptr;

  void SetDiceNumbers(int first, int second);
  void SetUpPanel(int first, int second, int multiplier, int reward);
  // The icon's reward show: the reward from `startValue`, counted up to
  // `endValue` when the multiplier is above 1.
  engine::Routine RollMatched(int multiplier, int startValue, int endValue);
  // The icon's next-pair show.
  engine::Routine NextRoll(int first, int second);
  // Counts the icon's reward up over half a second after 0.7 s.
  engine::Routine UpdateDiceRewardValue(int startValue, int endValue);

 private:
  void ShowReward(int value);
};

}  // namespace game
